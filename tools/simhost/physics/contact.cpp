// The touchdown points' contact forces and their linearisation.
#include "simhost/physics/contact.h"

#include <algorithm>
#include <cmath>

namespace simhost::physics {

namespace {

// The horizontal direction along the vessel: its forward axis, or its up axis when the nose
// points straight up or down.
Eigen::Vector3d AlongVessel(const Eigen::Matrix3d& attitude, const Eigen::Vector3d& normal) {
  for (int axis : {2, 1}) {
    Eigen::Vector3d along = attitude.col(axis) - attitude.col(axis).dot(normal) * normal;
    if (along.squaredNorm() > 1e-12) return along.normalized();
  }
  return attitude.col(0);
}

// Calls inContact(index, point, r, world, distance, depth) for each touchdown point at or below the
// ground, with its position r in body axes and world in the planet's frame, and counts them.
template <typename InContact>
ContactSummary ForEachPointInContact(std::span<const TOUCHDOWNVTX> points, const BodyState& body,
                                     const Eigen::Matrix3d& attitude, double groundRadius,
                                     InContact&& inContact) {
  ContactSummary summary;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TOUCHDOWNVTX& p = points[i];
    const Eigen::Vector3d r(p.pos.x, p.pos.y, p.pos.z);
    const Eigen::Vector3d world = body.position + attitude * r;
    const double distance = world.norm();
    const double depth = groundRadius - distance;
    // A depth that is not a number is no contact.
    if (!(depth >= 0.0)) continue;
    ++summary.pointsInContact;
    if (i < 64) summary.pointMask |= std::uint64_t{1} << i;
    inContact(i, p, r, world, distance, depth);
  }
  return summary;
}

}  // namespace

double Reach(std::span<const TOUCHDOWNVTX> points) {
  double reach = 0.0;
  for (const TOUCHDOWNVTX& p : points) {
    reach = std::max(reach, Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z).norm());
  }
  return reach;
}

ContactSummary AddTouchdownContacts(std::span<const TOUCHDOWNVTX> points, const BodyState& body,
                                    const Eigen::Matrix3d& attitude, double groundRadius,
                                    Load& load) {
  return ForEachPointInContact(
      points, body, attitude, groundRadius,
      [&](std::size_t index, const TOUCHDOWNVTX& p, const Eigen::Vector3d& r,
          const Eigen::Vector3d& world, double distance, double depth) {
        const Eigen::Vector3d n = world / distance;
        const Eigen::Vector3d velocity = body.velocity + attitude * body.angularVelocity.cross(r);
        const double sinking = -velocity.dot(n);
        const double normalForce = p.stiffness * depth + p.damping * sinking;
        // Separating faster than the spring pushes: the point lets go.
        if (normalForce <= 0.0) return;

        const Eigen::Vector3d slip = velocity - velocity.dot(n) * n;
        const Eigen::Vector3d along = AlongVessel(attitude, n);
        const Eigen::Vector3d across = n.cross(along);
        // Coulomb friction mu * N opposite the slip, as a damper of coefficient mu * N / |slip|
        // that the implicit step applies to the slip at the end of the step: it can stop the
        // slip within a step but never reverse it.
        const double scale = normalForce / std::max(slip.norm(), REGULARISING_SLIP);
        const double muAlong = index < GEAR_POINTS ? p.mu_lng : p.mu;
        const Eigen::Matrix3d friction =
            scale * (muAlong * along * along.transpose() + p.mu * across * across.transpose());
        const Eigen::Matrix3d nn = n * n.transpose();

        load.AddForceAt(normalForce * n - friction * slip, r, attitude);
        load.AddPointCoupling(r, attitude, p.damping * nn + friction, p.stiffness * nn);
      });
}

ContactSummary TouchdownContact(std::span<const TOUCHDOWNVTX> points, const BodyState& body,
                                const Eigen::Matrix3d& attitude, double groundRadius) {
  return ForEachPointInContact(points, body, attitude, groundRadius,
                               [](std::size_t, const TOUCHDOWNVTX&, const Eigen::Vector3d&,
                                  const Eigen::Vector3d&, double, double) {});
}

}  // namespace simhost::physics
