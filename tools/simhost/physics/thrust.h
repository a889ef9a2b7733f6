// Thrusters firing at their levels: force and torque on the vessel, propellant drawn from tanks.
#pragma once

#include <Eigen/Core>
#include <deque>

#include "standin_host/host_vessel.h"

namespace simhost::physics {

struct Thrust {
  Eigen::Vector3d force = Eigen::Vector3d::Zero();   // body axes
  Eigen::Vector3d torque = Eigen::Vector3d::Zero();  // body axes, about the origin
  bool firing = false;  // some thruster produces thrust, whatever the net force
};

// Each thruster pushes level * maxThrust along its direction at its position while its tank holds
// propellant, and burns thrust / (isp * efficiency) kg/s of it over the step h; a thruster
// without a tank produces nothing. The tank handles are the addresses of the tank records.
Thrust FireThrusters(const std::deque<standin::Thruster>& thrusters, double h);

// The vessel's propellant, kg.
double PropellantMass(const std::deque<standin::Tank>& tanks);

}  // namespace simhost::physics
