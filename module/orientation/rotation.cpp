// MakeRotation from the three elementary rotations.
#include "orientation/rotation.h"

#include <cmath>

namespace orientation {

namespace {

Matrix3 RotationX(double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {1, 0, 0, 0, c, -s, 0, s, c};
}

Matrix3 RotationY(double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {c, 0, s, 0, 1, 0, -s, 0, c};
}

Matrix3 RotationZ(double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {c, -s, 0, s, c, 0, 0, 0, 1};
}

}  // namespace

// The full products, zeros and ones included, so that rounding follows the general product.
Matrix3 MakeRotation(double a, double b, double c) {
  return RotationX(a) * (RotationY(b) * RotationZ(c));
}

}  // namespace orientation
