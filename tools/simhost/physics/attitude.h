// Attitudes: the matrix that maps a vessel's axes (x right, y up, z forward) into the planet's
// frame, its orientation angles as the host's status record carries them, and how upright it is.
#pragma once

#include <Eigen/Core>

#include "host/host_types.h"
#include "simhost/physics/planet.h"

namespace simhost {

// R = MakeRotation(-arot.x, -arot.y, -arot.z).
Eigen::Matrix3d AttitudeFromArot(const VECTOR3& arot);

// The angles a with AttitudeFromArot(a) = R, for a rotation R.
VECTOR3 ArotOf(const Eigen::Matrix3d& attitude);

// Standing level at a surface point with the nose along the heading, then pitched (nose up for a
// positive angle) and banked (right side down for a positive angle). Angles in radians.
Eigen::Matrix3d TiltedAttitude(const SurfaceFrame& frame, double heading, double pitch,
                               double bank);

// The angle between two directions, exact near zero where acos is not.
double AngleBetween(const Eigen::Vector3d& a, const Eigen::Vector3d& b);

// The host's own check of a vessel set down upright: how far its up axis is from the local
// vertical and its forward axis from the horizontal direction of the heading, in radians.
struct Uprightness {
  double upAngle;
  double forwardAngle;
};
Uprightness UprightnessOf(const Eigen::Matrix3d& attitude, const SurfaceFrame& frame,
                          double heading);

}  // namespace simhost
