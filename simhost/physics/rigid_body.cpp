// The rigid body's generalised forces and its implicit step.
#include "simhost/physics/rigid_body.h"

#include <Eigen/Cholesky>

namespace simhost::physics {

namespace {

// Returns the matrix with Cross(v) * x equal to v.cross(x).
Eigen::Matrix3d Cross(const Eigen::Vector3d& v) {
  Eigen::Matrix3d m;
  m << 0.0, -v.z(), v.y(), v.z(), 0.0, -v.x(), -v.y(), v.x(), 0.0;
  return m;
}

}  // namespace

// The first three entries of force are a force in the planet's frame, and the last three are a
// torque in the body's frame.
void Load::AddForce(const Eigen::Vector3d& f) { force.head<3>() += f; }

void Load::AddTorque(const Eigen::Vector3d& bodyTorque) { force.tail<3>() += bodyTorque; }

void Load::AddForceAt(const Eigen::Vector3d& f, const Eigen::Vector3d& bodyPoint,
                      const Eigen::Matrix3d& attitude) {
  force.head<3>() += f;
  // The force is turned into the body's frame by attitude's transpose before the cross product
  // with the body point.
  force.tail<3>() += bodyPoint.cross(attitude.transpose() * f);
}

// The point's velocity in the planet's frame is J u with J = [I, -R [r]x].
void Load::AddPointCoupling(const Eigen::Vector3d& bodyPoint, const Eigen::Matrix3d& attitude,
                            const Eigen::Matrix3d& pointDamping,
                            const Eigen::Matrix3d& pointStiffness) {
  Eigen::Matrix<double, 3, 6> j;
  j.leftCols<3>().setIdentity();
  j.rightCols<3>() = -attitude * Cross(bodyPoint);
  // Jᵀ C J carries a 3×3 coupling at the point into the six velocity coordinates. Setting coupled
  // makes Step use the linear solve.
  damping.noalias() += j.transpose() * pointDamping * j;
  stiffness.noalias() += j.transpose() * pointStiffness * j;
  coupled = true;
}

// Adds the gyroscopic term −ω×(Iω) to the torque, with inertia taken as a diagonal. The velocity
// change is implicit in damping and stiffness: (M + hD + h²K) du = h(q − hKu). Without coupling it
// is h·q/m for each component. Position then advances with the new velocity. Orientation turns by
// h·ω about ω, in the body's frame.
void Step(BodyState& body, const MassProperties& mass, const Load& load, double h) {
  const Eigen::Vector3d& w = body.angularVelocity;
  const Eigen::Vector3d iw = mass.inertia.cwiseProduct(w);

  Vector6 u;
  u << body.velocity, w;
  Vector6 q = load.force;
  q.tail<3>() -= w.cross(iw);

  Vector6 m;
  m << mass.mass, mass.mass, mass.mass, mass.inertia;

  Vector6 du;
  if (load.coupled) {
    Matrix6 a = h * load.damping + (h * h) * load.stiffness;
    a.diagonal() += m;
    // LDLT expects a symmetric matrix. a stays symmetric when the point damping and stiffness
    // matrices are symmetric.
    du = a.ldlt().solve(h * (q - h * (load.stiffness * u)));
  } else {
    du = (h * q).cwiseQuotient(m);
  }
  u += du;

  body.velocity = u.head<3>();
  body.angularVelocity = u.tail<3>();
  body.position += h * body.velocity;
  const double angle = h * body.angularVelocity.norm();
  // When angular velocity is zero, no rotation is applied, which avoids normalising a zero vector.
  if (angle > 0.0) {
    body.orientation = body.orientation * Eigen::Quaterniond(Eigen::AngleAxisd(
                                              angle, body.angularVelocity.normalized()));
    body.orientation.normalize();
  }
}

double KineticEnergy(const BodyState& body, const MassProperties& mass) {
  // Translational energy plus rotational energy, with the diagonal inertia.
  return 0.5 * mass.mass * body.velocity.squaredNorm() +
         0.5 * body.angularVelocity.dot(mass.inertia.cwiseProduct(body.angularVelocity));
}

}  // namespace simhost::physics
