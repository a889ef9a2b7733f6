// SetGroundOrientation: surface position and heading to the host's orientation angles.
#include "orientation/ground_orientation.h"

#include <algorithm>
#include <cmath>

#include "orientation/rotation.h"

namespace orientation {

void SetGroundOrientation(VESSELSTATUS2* status, double height) {
  const double longitude = status->surf_lng;
  const double latitude = status->surf_lat;
  const double heading = status->surf_hdg;

  const Matrix3 a = MakeRotation(0, HALF_PI - longitude, 0);
  const Matrix3 b = MakeRotation(-latitude, 0, 0);
  const Matrix3 c = MakeRotation(0, 0, heading + PI);
  const Matrix3 d = MakeRotation(HALF_PI, 0, 0);
  const Matrix3 r = a * (b * (c * d));

  status->arot.x = std::atan2(r.m23, r.m33);
  // At the poles rounding can carry m13 a unit past +-1, where asin would give NaN.
  status->arot.y = -std::asin(std::clamp(r.m13, -1.0, 1.0));
  status->arot.z = std::atan2(r.m12, r.m11);
  status->vrot.x = height;
}

}  // namespace orientation
