// Drawing awkward doubles, status words and records.
#include "validator/random_values.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "oracles/rest_rule.h"

namespace validator {

namespace {

using Limits = std::numeric_limits<double>;

// Returns one entry of a fixed array, each equally likely; N is the array's length, so the index
// stays in 0..N-1.
template <typename T, std::size_t N>
T Pick(Random& random, const T (&values)[N]) {
  return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

double Uniform(Random& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;

}  // namespace

// The probability must lie in [0, 1], as std::bernoulli_distribution requires.
bool Chance(Random& random, double probability) {
  return std::bernoulli_distribution(probability)(random);
}

double AwkwardDouble(Random& random) {
  const double special[] = {0.0,
                            -0.0,
                            Limits::quiet_NaN(),
                            -Limits::quiet_NaN(),
                            std::nan("0x5a5a"),
                            Limits::infinity(),
                            -Limits::infinity(),
                            Limits::max(),
                            -Limits::max(),
                            Limits::min(),
                            Limits::denorm_min(),
                            -Limits::denorm_min(),
                            1e300,
                            -1e300,
                            1.0,
                            -1.0};
  // Three equally likely branches: a listed special value, an ordinary value in [-1e6, 1e6), or a
  // raw bit pattern.
  switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0:
      return Pick(random, special);
    case 1:
      return Uniform(random, -1e6, 1e6);
    default: {
      // The generator yields 64 bits, so any double bit pattern can come out, NaNs and subnormals
      // included; memcpy reinterprets the bits without an aliasing cast.
      const std::uint64_t bits = random();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }
}

double GroundSpeed(Random& random) {
  constexpr double REST = oracles::REST_SPEED;
  // The rest speed itself and the doubles just above and below it put a comparison with it on both
  // sides and exactly at it.
  const double edges[] = {REST,
                          std::nextafter(REST, Limits::infinity()),
                          std::nextafter(REST, -Limits::infinity()),
                          0.0,
                          -0.0,
                          -REST};
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
      return Pick(random, edges);
    case 1:
      return Uniform(random, 0.0, 2 * REST);
    case 2:
      return Uniform(random, -10.0, 100.0);
    default:
      return AwkwardDouble(random);
  }
}

std::uint32_t FlightStatus(Random& random) {
  // One draw supplies the random word, listed as drawn, with bit 0 forced on and with it forced
  // off, beside fixed words; each of the nine entries is equally likely.
  const auto word = static_cast<std::uint32_t>(random());
  const std::uint32_t words[] = {0,           1,           word, word | 1u,  word & ~1u,
                                 0xFFFFFFFFu, 0xFFFFFFFEu, 2u,   0x80000000u};
  return Pick(random, words);
}

VESSELSTATUS2 RandomRecord(Random& random) {
  VESSELSTATUS2 record;
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  // Every byte comes from the generator, so fields not set below hold arbitrary values.
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<unsigned char>(random());
  // Set after the byte fill, which would otherwise overwrite it.
  record.version = VESSELSTATUS2_VERSION;
  record.surf_lng = Uniform(random, -PI, PI);
  // About 2% of records sit exactly at HALF_PI or -HALF_PI, half each; the rest get a latitude in
  // [-HALF_PI, HALF_PI).
  record.surf_lat = Chance(random, 0.02) ? (Chance(random, 0.5) ? HALF_PI : -HALF_PI)
                                         : Uniform(random, -HALF_PI, HALF_PI);
  record.surf_hdg = Uniform(random, 0.0, 2 * PI);
  return record;
}

}  // namespace validator
