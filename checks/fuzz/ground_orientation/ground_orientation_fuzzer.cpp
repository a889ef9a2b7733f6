// The ground orientation on arbitrary doubles. Input: longitude, latitude, heading and height as
// four doubles (missing bytes zero), then bytes for the rest of the record (missing ones 0xA5).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "oracles/ground_angles.h"
#include "orientation/ground_orientation.h"

namespace {

// Where the nose lies along the planet's x axis the angles' middle one is an arc sine of nearly 1,
// which turns a last-bit rounding into up to sqrt(2 * 2^-52), about 2e-8 rad: the representation's
// own limit, allowed here with a margin. A wrong formula misses by far more.
constexpr double TOLERANCE = 1e-7;

[[noreturn]] void Fail(const char* what, double longitude, double latitude, double heading,
                       double height) {
  std::fprintf(stderr,
               "ground orientation: %s at longitude %a, latitude %a, heading %a, height %a\n", what,
               longitude, latitude, heading, height);
  std::abort();
}

bool Finite(const VECTOR3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SameAngle(double actual, double expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  return std::memcmp(&actual, &expected, sizeof actual) == 0;
}

// Away from the poles, and with angles small enough that their rounding stays far below the
// tolerance, the attitude must stand upright along the heading.
bool GeometryApplies(double longitude, double latitude, double heading) {
  constexpr double LARGEST_ANGLE = 1e4;
  return std::fabs(longitude) <= LARGEST_ANGLE && std::fabs(latitude) <= LARGEST_ANGLE &&
         std::fabs(heading) <= LARGEST_ANGLE && std::fabs(std::cos(latitude)) >= 1e-3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double inputs[4] = {};
  std::memcpy(inputs, data, std::min(size, sizeof inputs));
  const auto [longitude, latitude, heading, height] = inputs;

  VESSELSTATUS2 status;
  std::memset(&status, 0xA5, sizeof status);
  if (size > sizeof inputs) {
    std::memcpy(&status, data + sizeof inputs, std::min(size - sizeof inputs, sizeof status));
  }
  status.surf_lng = longitude;
  status.surf_lat = latitude;
  status.surf_hdg = heading;
  const VESSELSTATUS2 before = status;

  orientation::SetGroundOrientation(&status, height);

  VESSELSTATUS2 untouched = status;
  untouched.arot = before.arot;
  untouched.vrot.x = before.vrot.x;
  if (std::memcmp(&untouched, &before, sizeof before) != 0) {
    Fail("a field besides arot and vrot.x was written", longitude, latitude, heading, height);
  }
  if (std::memcmp(&status.vrot.x, &height, sizeof height) != 0) {
    Fail("vrot.x is not the height", longitude, latitude, heading, height);
  }
  const bool finiteInput =
      std::isfinite(longitude) && std::isfinite(latitude) && std::isfinite(heading);
  if (finiteInput && !Finite(status.arot)) {
    Fail("a finite place gave an angle that is not finite", longitude, latitude, heading, height);
  }
  const VECTOR3 expected = oracles::GroundAngles(longitude, latitude, heading);
  if (!SameAngle(status.arot.x, expected.x) || !SameAngle(status.arot.y, expected.y) ||
      !SameAngle(status.arot.z, expected.z)) {
    Fail("the angles differ from the defining steps", longitude, latitude, heading, height);
  }
  if (finiteInput && GeometryApplies(longitude, latitude, heading)) {
    const oracles::UprightError error =
        oracles::UprightErrorOf(status.arot, longitude, latitude, heading);
    if (!(error.vertical <= TOLERANCE)) {
      Fail("the vessel does not stand upright", longitude, latitude, heading, height);
    }
    if (!(error.heading <= TOLERANCE)) {
      Fail("the vessel does not face its heading", longitude, latitude, heading, height);
    }
  }
  return 0;
}
