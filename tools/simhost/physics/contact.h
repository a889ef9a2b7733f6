// Touchdown points on a spherical ground: their spring, damper and friction forces.
#pragma once

#include <cstdint>
#include <span>

#include "host/host_types.h"
#include "simhost/physics/rigid_body.h"

namespace simhost::physics {

// The host reads the first this many touchdown points as the gear, whose friction differs along the
// vessel (mu_lng) and across it (mu). Every further point is a hull point: its mu acts in every
// direction and its mu_lng is not read.
inline constexpr std::size_t GEAR_POINTS = 3;

// Below this slip speed friction is viscous rather than Coulomb, so that it can hold a body
// still instead of flipping its direction every step.
inline constexpr double REGULARISING_SLIP = 0.01;  // m/s

struct ContactSummary {
  int pointsInContact = 0;
  std::uint64_t pointMask = 0;  // bit i: touchdown point i is in contact (the first 64)
  bool Any() const { return pointsInContact > 0; }
};

// The distance of the touchdown point farthest from the body's origin.
double Reach(std::span<const TOUCHDOWNVTX> points);

// Whether a point within that reach of the origin can lie at or below the ground. A body in
// flight need not look at its points: none of them can touch.
inline bool GroundWithinReach(const BodyState& body, double reach, double groundRadius) {
  return body.position.norm() - reach <= groundRadius;
}

// Adds the forces of the touchdown points that lie at or below the surface of a ground sphere of
// that radius about the planet's centre, with their damping and stiffness for the implicit step.
// A point pushes back along the local vertical with stiffness * depth - damping * sinking speed,
// never pulling; friction opposes its slip: for the gear, mu across the vessel and mu_lng along it,
// for a hull point mu either way.
ContactSummary AddTouchdownContacts(std::span<const TOUCHDOWNVTX> points, const BodyState& body,
                                    const Eigen::Matrix3d& attitude, double groundRadius,
                                    Load& load);

// Which touchdown points lie at or below the ground, without forces.
ContactSummary TouchdownContact(std::span<const TOUCHDOWNVTX> points, const BodyState& body,
                                const Eigen::Matrix3d& attitude, double groundRadius);

}  // namespace simhost::physics
