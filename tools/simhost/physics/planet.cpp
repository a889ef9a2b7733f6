// The planet's surface frames, positions and gravity.
#include "simhost/physics/planet.h"

#include <cmath>

namespace simhost {

SurfaceFrame SurfaceFrameAt(double longitude, double latitude) {
  const double cl = std::cos(longitude), sl = std::sin(longitude);
  const double cf = std::cos(latitude), sf = std::sin(latitude);
  // The vectors are the radial direction and its unit derivatives by latitude and by longitude,
  // with y along the polar axis; at longitude 0, latitude 0 they are (1,0,0), (0,1,0) and (0,0,1).
  return {{cl * cf, sf, sl * cf}, {-cl * sf, cf, -sl * sf}, {-sl, 0.0, cl}};
}

Eigen::Vector3d PositionAt(const Planet& planet, double longitude, double latitude, double height) {
  return (planet.radius + height) * SurfaceFrameAt(longitude, latitude).vertical;
}

SurfacePosition SurfacePositionOf(const Planet& planet, const Eigen::Vector3d& position) {
  // This inverts PositionAt: longitude comes from z against x, latitude from y against the
  // horizontal distance (which keeps it within ±90°), and height from the distance minus the
  // radius.
  return {std::atan2(position.z(), position.x()),
          std::atan2(position.y(), std::hypot(position.x(), position.z())),
          position.norm() - planet.radius};
}

Eigen::Vector3d GravityAt(const Planet& planet, const Eigen::Vector3d& position) {
  const double r = position.norm();
  // Inverse-square gravity toward the centre: its magnitude is surfaceGravity·R²/r², exactly
  // surfaceGravity at r = radius.
  return -planet.surfaceGravity * (planet.radius * planet.radius) / (r * r * r) * position;
}

double HeadingOf(const Eigen::Vector3d& direction, const SurfaceFrame& frame) {
  // The heading is measured from north toward east, so due east gives π/2; any vertical component
  // drops out of both dot products.
  return std::atan2(direction.dot(frame.east), direction.dot(frame.north));
}

}  // namespace simhost
