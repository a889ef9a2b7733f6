// Random host answers and records, drawn to hit the edges the module must handle.
#pragma once

#include <cstdint>
#include <random>

#include "host/vessel_status.h"

namespace validator {

using Random = std::mt19937_64;

bool Chance(Random& random, double probability);
// Any double, weighted toward the awkward ones: zeros of both signs, NaNs, infinities, the
// largest and smallest, subnormals, and arbitrary bit patterns.
double AwkwardDouble(Random& random);
// A ground speed: the rest speed exactly and its neighbouring doubles, values near it, or an
// awkward double.
double GroundSpeed(Random& random);
// A flight status word with and without bit 0, with and without other bits.
std::uint32_t FlightStatus(Random& random);
// A record of random bytes at a random place on the globe, now and then exactly at a pole.
VESSELSTATUS2 RandomRecord(Random& random);

}  // namespace validator
