// Matrix3, a 3x3 matrix of doubles stored by rows, and its product.
#pragma once

namespace orientation {

struct Matrix3 {
  double m11, m12, m13;
  double m21, m22, m23;
  double m31, m32, m33;
};

// Inline so that a rotation built from several products keeps them in registers. Each entry sums
// its three terms as (first + second) + third, always, so that an orientation comes out the same
// to the last bit wherever it is computed.
inline Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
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
