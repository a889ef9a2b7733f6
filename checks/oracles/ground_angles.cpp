// The ground orientation's defining steps, and the local vertical and heading on a sphere.
#include "oracles/ground_angles.h"

#include <algorithm>
#include <cmath>

namespace oracles {

namespace {

// Each entry is summed as (first + second) + third, with the grouping written out so rounding is
// fixed, because callers compare results bit for bit.
Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix p{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      p.e[i][j] = (a.e[i][0] * b.e[0][j] + a.e[i][1] * b.e[1][j]) + a.e[i][2] * b.e[2][j];
    }
  }
  return p;
}

// Every entry is written out, zeros and ones included, so products pass through them as the header
// states.
Matrix AboutX(double t) {
  return {{{1, 0, 0}, {0, std::cos(t), -std::sin(t)}, {0, std::sin(t), std::cos(t)}}};
}
Matrix AboutY(double t) {
  return {{{std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)}}};
}
Matrix AboutZ(double t) {
  return {{{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}}};
}

double LargestDifference(const VECTOR3& a, const VECTOR3& b) {
  return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

}  // namespace

Matrix Rotation(double a, double b, double c) {
  return Product(AboutX(a), Product(AboutY(b), AboutZ(c)));
}

VECTOR3 GroundAngles(double longitude, double latitude, double heading) {
  // These are the doubles nearest pi/2 and pi.
  const double halfPi = 1.5707963267948966, pi = 3.141592653589793;
  const Matrix a = Rotation(0, halfPi - longitude, 0);
  const Matrix b = Rotation(-latitude, 0, 0);
  const Matrix c = Rotation(0, 0, heading + pi);
  const Matrix d = Rotation(halfPi, 0, 0);
  // The four factors are multiplied from the right, as a * (b * (c * d)).
  const Matrix r = Product(a, Product(b, Product(c, d)));
  // Rounding can carry the entry just past 1 in magnitude; the clamp makes the arc sine give pi/2
  // in magnitude instead of NaN. A NaN fails both comparisons and passes through unchanged.
  const double m13 = r.e[0][2] > 1 ? 1 : r.e[0][2] < -1 ? -1 : r.e[0][2];
  return {std::atan2(r.e[1][2], r.e[2][2]), -std::asin(m13), std::atan2(r.e[0][1], r.e[0][0])};
}

// The host's attitude is the same composition with all three angles negated.
Matrix Attitude(const VECTOR3& arot) { return Rotation(-arot.x, -arot.y, -arot.z); }

LocalFrame SurfaceFrame(double longitude, double latitude, double heading) {
  const double cl = std::cos(longitude), sl = std::sin(longitude);
  const double cp = std::cos(latitude), sp = std::sin(latitude);
  // In the planet frame the polar axis is y, so vertical has y = sin(latitude). At longitude 0 and
  // latitude 0, vertical is (1,0,0), north (0,1,0) and east (0,0,1).
  const VECTOR3 north{-cl * sp, cp, -sl * sp};
  const VECTOR3 east{-sl, 0, cl};
  const double ch = std::cos(heading), sh = std::sin(heading);
  // The nose direction is cos(heading) times north plus sin(heading) times east: heading 0 faces
  // north, and pi/2 faces east.
  return {{cl * cp, sp, sl * cp},
          {ch * north.x + sh * east.x, ch * north.y + sh * east.y, ch * north.z + sh * east.z}};
}

UprightError UprightErrorOf(const VECTOR3& arot, double longitude, double latitude,
                            double heading) {
  const Matrix r = Attitude(arot);
  const LocalFrame frame = SurfaceFrame(longitude, latitude, heading);
  // The vessel's up axis is its y axis, its nose its z axis: the attitude's second and third
  // columns in the planet frame.
  return {LargestDifference({r.e[0][1], r.e[1][1], r.e[2][1]}, frame.vertical),
          LargestDifference({r.e[0][2], r.e[1][2], r.e[2][2]}, frame.heading)};
}

}  // namespace oracles
