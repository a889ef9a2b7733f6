// A rigid body in six degrees of freedom and its fixed step, implicit in the contact forces.
#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

namespace simhost::physics {

using Vector6 = Eigen::Matrix<double, 6, 1>;
using Matrix6 = Eigen::Matrix<double, 6, 6>;

struct MassProperties {
  double mass;              // kg
  Eigen::Vector3d inertia;  // principal moments about the body axes, kg m²
};

// Position and velocity in the planet's frame; the orientation maps body axes into that frame;
// the angular velocity is in body axes.
struct BodyState {
  Eigen::Vector3d position = Eigen::Vector3d::Zero();
  Eigen::Vector3d velocity = Eigen::Vector3d::Zero();
  Eigen::Quaterniond orientation = Eigen::Quaterniond::Identity();
  Eigen::Vector3d angularVelocity = Eigen::Vector3d::Zero();

  Eigen::Matrix3d Attitude() const { return orientation.toRotationMatrix(); }
  // Every number finite, and so are the sizes of the vectors made of them.
  bool Finite() const;
};

// What acts on a body during one step, in generalised coordinates u = (velocity in the planet's
// frame, angular velocity in body axes): the force Q = (force in the planet's frame, torque in
// body axes) at the start of the step, and how Q falls as the body moves on: by damping * du for
// a change du of u, and by stiffness * dx for a displacement dx = h * u.
struct Load {
  Vector6 force = Vector6::Zero();
  Matrix6 damping = Matrix6::Zero();
  Matrix6 stiffness = Matrix6::Zero();
  bool coupled = false;  // damping or stiffness is not zero

  void AddForce(const Eigen::Vector3d& force);
  void AddTorque(const Eigen::Vector3d& bodyTorque);
  // A force in the planet's frame at a point given in body axes.
  void AddForceAt(const Eigen::Vector3d& force, const Eigen::Vector3d& bodyPoint,
                  const Eigen::Matrix3d& attitude);
  // Damping and stiffness acting on the velocity and displacement of one body point, both 3x3
  // and symmetric positive semi-definite in the planet's frame.
  void AddPointCoupling(const Eigen::Vector3d& bodyPoint, const Eigen::Matrix3d& attitude,
                        const Eigen::Matrix3d& damping, const Eigen::Matrix3d& stiffness);
};

// One step of length h. The body first turns freely by the implicit midpoint rule, which keeps
// the kinetic energy of a tumbling body. Then the linearly implicit Euler method acts with the
// loads: the velocity change solves
//   (M + h C + h² K) du = h (Q - h K u),
// which is the backward Euler step for the linearised contact springs and dampers, and the
// position and orientation move with the new velocity. Backward Euler damps every mode of a
// spring-damper for any step, so the touchdown stiffness does not limit h; gravity and thrust
// are explicit.
void Step(BodyState& body, const MassProperties& mass, const Load& load, double h);

// Kinetic energy, translational and rotational.
double KineticEnergy(const BodyState& body, const MassProperties& mass);

}  // namespace simhost::physics
