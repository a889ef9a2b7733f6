// The upright orientation of a vessel standing on the ground, as the host's orientation angles.
#pragma once

#include "host/vessel_status.h"

namespace orientation {

inline constexpr double HALF_PI = 1.5707963267948966;
inline constexpr double PI = 3.141592653589793;

// Writes arot from the record's surface longitude, latitude and heading, and vrot.x = height.
// Touches no other field. status must not be null.
void SetGroundOrientation(VESSELSTATUS2* status, double height);

}  // namespace orientation
