// Matrix3, a 3x3 matrix of doubles stored by rows, and its product.
#pragma once

namespace orientation {

struct Matrix3 {
  double m11, m12, m13;
  double m21, m22, m23;
  double m31, m32, m33;
};

// Each entry sums its three terms as (first + second) + third, always, so that an orientation
// comes out the same to the last bit wherever it is computed.
Matrix3 operator*(const Matrix3& a, const Matrix3& b);

}  // namespace orientation
