// The product of two Matrix3.
#include "orientation/matrix3.h"

namespace orientation {

Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
  // Entry ij is row i of a times column j of b, e.g. m12 = a.m11*b.m12 + a.m12*b.m22 +
  // a.m13*b.m32, so (a*b) applied to a vector applies b first.
  return {
      (a.m11 * b.m11 + a.m12 * b.m21) + a.m13 * b.m31,
      (a.m11 * b.m12 + a.m12 * b.m22) + a.m13 * b.m32,
      (a.m11 * b.m13 + a.m12 * b.m23) + a.m13 * b.m33,
      (a.m21 * b.m11 + a.m22 * b.m21) + a.m23 * b.m31,
      (a.m21 * b.m12 + a.m22 * b.m22) + a.m23 * b.m32,
      (a.m21 * b.m13 + a.m22 * b.m23) + a.m23 * b.m33,
      (a.m31 * b.m11 + a.m32 * b.m21) + a.m33 * b.m31,
      (a.m31 * b.m12 + a.m32 * b.m22) + a.m33 * b.m32,
      (a.m31 * b.m13 + a.m32 * b.m23) + a.m33 * b.m33,
  };
}

}  // namespace orientation
