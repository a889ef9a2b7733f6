// Thruster forces and propellant flow.
#include "simhost/physics/thrust.h"

#include <Eigen/Geometry>
#include <algorithm>

namespace simhost::physics {

Thrust FireThrusters(const std::deque<standin::Thruster>& thrusters, double h) {
  Thrust thrust;
  for (const standin::Thruster& t : thrusters) {
    auto* tank = static_cast<standin::Tank*>(t.tank);
    // A thruster is skipped, and draws no propellant, when its level or maximum thrust is not
    // positive, it has no tank, or its tank is already empty.
    if (t.level <= 0.0 || t.maxThrust <= 0.0 || tank == nullptr || tank->mass <= 0.0) continue;
    const double magnitude = std::min(t.level, 1.0) * t.maxThrust;
    const Eigen::Vector3d force = magnitude * Eigen::Vector3d(t.dir.x, t.dir.y, t.dir.z);
    thrust.force += force;
    thrust.torque += Eigen::Vector3d(t.pos.x, t.pos.y, t.pos.z).cross(force);
    thrust.firing = true;
    const double efficiency = tank->efficiency > 0.0 ? tank->efficiency : 1.0;
    // For example 1000 N at isp 2000 with efficiency 1 draws 0.5 kg/s, so 0.05 kg over h = 0.1;
    // the tank stops at zero, and a non-positive isp draws nothing.
    if (t.isp > 0.0) tank->mass = std::max(0.0, tank->mass - magnitude / (t.isp * efficiency) * h);
  }
  return thrust;
}

double PropellantMass(const std::deque<standin::Tank>& tanks) {
  double mass = 0.0;
  for (const standin::Tank& tank : tanks) mass += tank.mass;
  return mass;
}

}  // namespace simhost::physics
