// The planet: a non-rotating sphere, its surface frames and its gravity.
#pragma once

#include <Eigen/Core>

namespace simhost {

struct Planet {
  double radius = 6371000.0;     // m
  double surfaceGravity = 9.81;  // m/s² at the surface
};

// The local directions at a surface point, in the planet's frame.
struct SurfaceFrame {
  Eigen::Vector3d vertical;
  Eigen::Vector3d north;
  Eigen::Vector3d east;
};

struct SurfacePosition {
  double longitude;  // rad
  double latitude;   // rad
  double height;     // m above the surface
};

SurfaceFrame SurfaceFrameAt(double longitude, double latitude);

Eigen::Vector3d PositionAt(const Planet& planet, double longitude, double latitude, double height);

SurfacePosition SurfacePositionOf(const Planet& planet, const Eigen::Vector3d& position);

// Inverse square, pointing to the planet's centre.
Eigen::Vector3d GravityAt(const Planet& planet, const Eigen::Vector3d& position);

// The heading of a direction, from north toward east, in (-pi, pi]; the direction's vertical part
// does not count.
double HeadingOf(const Eigen::Vector3d& direction, const SurfaceFrame& frame);

}  // namespace simhost
