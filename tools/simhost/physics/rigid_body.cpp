// The rigid body's generalised forces and its implicit step.
#include "simhost/physics/rigid_body.h"

#include <Eigen/Cholesky>
#include <Eigen/LU>
#include <cmath>

namespace simhost::physics {

namespace {

Eigen::Matrix3d Cross(const Eigen::Vector3d& v) {
  Eigen::Matrix3d m;
  m << 0.0, -v.z(), v.y(), v.z(), 0.0, -v.x(), -v.y(), v.x(), 0.0;
  return m;
}

// Free rotation over one step by the implicit midpoint rule, I (w1 - w0) = -h wm x I wm with
// wm = (w0 + w1) / 2, solved by Newton's method. The rule keeps the kinetic energy of a body that
// no torque acts on: (w1 - w0) . I wm is h times wm . (wm x I wm), which is zero. An explicit
// gyroscopic term instead feeds energy into every tumbling body, step after step.
Eigen::Vector3d FreeRotation(const Eigen::Vector3d& w0, const Eigen::Vector3d& inertia, double h) {
  constexpr int MOST_ITERATIONS = 12;
  constexpr double TOLERANCE = 1e-15;  // relative, near the rounding of a double
  Eigen::Vector3d w1 = w0;
  for (int i = 0; i < MOST_ITERATIONS; ++i) {
    const Eigen::Vector3d wm = 0.5 * (w0 + w1);
    const Eigen::Vector3d iwm = inertia.cwiseProduct(wm);
    const Eigen::Vector3d residual = inertia.cwiseProduct(w1 - w0) + h * wm.cross(iwm);
    Eigen::Matrix3d jacobian = (0.5 * h) * (Cross(wm) * inertia.asDiagonal() - Cross(iwm));
    jacobian.diagonal() += inertia;
    const Eigen::Vector3d correction = jacobian.inverse() * residual;
    w1 -= correction;
    if (!(correction.squaredNorm() > TOLERANCE * TOLERANCE * w1.squaredNorm())) break;
  }
  return w1;
}

}  // namespace

bool BodyState::Finite() const {
  return std::isfinite(position.squaredNorm()) && std::isfinite(velocity.squaredNorm()) &&
         std::isfinite(orientation.coeffs().squaredNorm()) &&
         std::isfinite(angularVelocity.squaredNorm());
}

void Load::AddForce(const Eigen::Vector3d& f) { force.head<3>() += f; }

void Load::AddTorque(const Eigen::Vector3d& bodyTorque) { force.tail<3>() += bodyTorque; }

void Load::AddForceAt(const Eigen::Vector3d& f, const Eigen::Vector3d& bodyPoint,
                      const Eigen::Matrix3d& attitude) {
  force.head<3>() += f;
  force.tail<3>() += bodyPoint.cross(attitude.transpose() * f);
}

// The point's velocity in the planet's frame is J u with J = [I, -R [r]x].
void Load::AddPointCoupling(const Eigen::Vector3d& bodyPoint, const Eigen::Matrix3d& attitude,
                            const Eigen::Matrix3d& pointDamping,
                            const Eigen::Matrix3d& pointStiffness) {
  Eigen::Matrix<double, 3, 6> j;
  j.leftCols<3>().setIdentity();
  j.rightCols<3>() = -attitude * Cross(bodyPoint);
  damping.noalias() += j.transpose() * pointDamping * j;
  stiffness.noalias() += j.transpose() * pointStiffness * j;
  coupled = true;
}

void Step(BodyState& body, const MassProperties& mass, const Load& load, double h) {
  // The rotation first, on its own; the loads then act from the velocity it leaves.
  Vector6 u;
  u << body.velocity, FreeRotation(body.angularVelocity, mass.inertia, h);
  const Vector6& q = load.force;

  Vector6 m;
  m << mass.mass, mass.mass, mass.mass, mass.inertia;

  Vector6 du;
  if (load.coupled) {
    Matrix6 a = h * load.damping + (h * h) * load.stiffness;
    a.diagonal() += m;
    du = a.ldlt().solve(h * (q - h * (load.stiffness * u)));
  } else {
    du = (h * q).cwiseQuotient(m);
  }
  u += du;

  body.velocity = u.head<3>();
  body.angularVelocity = u.tail<3>();
  body.position += h * body.velocity;
  const double angle = h * body.angularVelocity.norm();
  if (angle > 0.0) {
    body.orientation = body.orientation * Eigen::Quaterniond(Eigen::AngleAxisd(
                                              angle, body.angularVelocity.normalized()));
    body.orientation.normalize();
  }
}

double KineticEnergy(const BodyState& body, const MassProperties& mass) {
  return 0.5 * mass.mass * body.velocity.squaredNorm() +
         0.5 * body.angularVelocity.dot(mass.inertia.cwiseProduct(body.angularVelocity));
}

}  // namespace simhost::physics
