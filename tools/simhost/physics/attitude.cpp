// Attitude matrices, the host's orientation angles and the uprightness check.
#include "simhost/physics/attitude.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>

#include "orientation/rotation.h"

namespace simhost {

Eigen::Matrix3d AttitudeFromArot(const VECTOR3& arot) {
  const orientation::Matrix3 m = orientation::MakeRotation(-arot.x, -arot.y, -arot.z);
  Eigen::Matrix3d r;
  r << m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33;
  return r;
}

VECTOR3 ArotOf(const Eigen::Matrix3d& attitude) {
  const Eigen::Matrix3d& r = attitude;
  // Rounding can carry the entry a unit past +-1 when the nose points along the polar axis.
  return {std::atan2(r(1, 2), r(2, 2)), -std::asin(std::clamp(r(0, 2), -1.0, 1.0)),
          std::atan2(r(0, 1), r(0, 0))};
}

Eigen::Matrix3d TiltedAttitude(const SurfaceFrame& frame, double heading, double pitch,
                               double bank) {
  const Eigen::Vector3d forward = std::cos(heading) * frame.north + std::sin(heading) * frame.east;
  const Eigen::Vector3d& up = frame.vertical;
  Eigen::Matrix3d level;
  level.col(0) = up.cross(forward);  // right: right x up = forward in this frame's convention
  level.col(1) = up;
  level.col(2) = forward;
  return level * Eigen::AngleAxisd(-pitch, Eigen::Vector3d::UnitX()).toRotationMatrix() *
         Eigen::AngleAxisd(-bank, Eigen::Vector3d::UnitZ()).toRotationMatrix();
}

double AngleBetween(const Eigen::Vector3d& a, const Eigen::Vector3d& b) {
  return std::atan2(a.cross(b).norm(), a.dot(b));
}

Uprightness UprightnessOf(const Eigen::Matrix3d& attitude, const SurfaceFrame& frame,
                          double heading) {
  const Eigen::Vector3d along = std::cos(heading) * frame.north + std::sin(heading) * frame.east;
  return {AngleBetween(attitude.col(1), frame.vertical), AngleBetween(attitude.col(2), along)};
}

}  // namespace simhost
