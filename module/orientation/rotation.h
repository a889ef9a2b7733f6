// Rotation matrices from three angles.
#pragma once

#include "orientation/matrix3.h"

namespace orientation {

// Rx(a) * (Ry(b) * Rz(c)), angles in radians.
Matrix3 MakeRotation(double a, double b, double c);

}  // namespace orientation
