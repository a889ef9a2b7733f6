// The upright ground orientation stated apart from the module: its defining steps and its geometry.
#pragma once

#include "host/host_types.h"

namespace oracles {

struct Matrix {
  double e[3][3];
};

// Rx(a) * (Ry(b) * Rz(c)), every elementary rotation in full, zeros and ones included, every entry
// of a product summed as (first + second) + third.
Matrix Rotation(double a, double b, double c);

// The orientation angles worked out step by step, the four factors multiplied from the right.
// Where rounding carries m13 past +-1 the arc sine takes +-1, as the module does.
VECTOR3 GroundAngles(double longitude, double latitude, double heading);

// The attitude the host builds from the angles.
Matrix Attitude(const VECTOR3& arot);

// Where a vessel standing upright points its up axis and its nose, in the planet frame.
struct LocalFrame {
  VECTOR3 vertical, heading;
};
LocalFrame SurfaceFrame(double longitude, double latitude, double heading);

// How far the attitude from these angles is from standing upright at that place (the largest
// component of the up axis' error) and from facing the heading (the nose's); finite input only.
struct UprightError {
  double vertical, heading;
};
UprightError UprightErrorOf(const VECTOR3& arot, double longitude, double latitude, double heading);

}  // namespace oracles
