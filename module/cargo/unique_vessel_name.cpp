// The linear search for a free vessel name through the host's vessel lookup.
#include "cargo/unique_vessel_name.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "cargo/runtime_string.h"
#include "host/oapi.h"

namespace Ostrel {

namespace {

// Wraps from the largest value to the smallest without signed overflow.
std::int32_t NextCounter(std::int32_t counter) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

// A sign and every decimal digit of an int32.
constexpr std::size_t MAX_COUNTER_DIGITS = std::numeric_limits<std::int32_t>::digits10 + 2;

}  // namespace

// One working name: the base written once, then each candidate's digits and terminating zero
// written over the last ones. Against a host that scans its vessels' names a lookup costs far
// more than writing the candidate just before it; a ring of candidates written several lookups
// ahead measured no faster there (unique_vessel_name_bench), so the search stays this plain.
char* UniqueVesselName(const char* baseName, std::int32_t firstCounter) {
  if (baseName == nullptr) return nullptr;
  const std::size_t baseLength = std::strlen(baseName);
  std::string working(baseLength + MAX_COUNTER_DIGITS + 1, '\0');
  char* const name = working.data();
  std::memcpy(name, baseName, baseLength);
  char* const digits = name + baseLength;

  // The candidates end where the counter comes round to 0.
  for (std::int32_t counter = firstCounter; counter != 0; counter = NextCounter(counter)) {
    *std::to_chars(digits, digits + MAX_COUNTER_DIGITS, counter).ptr = '\0';
    if (oapiGetVesselByName(name) == nullptr) return DuplicateString(name);
  }
  // Every counter value is taken: the base name itself.
  *digits = '\0';
  return DuplicateString(name);
}

}  // namespace Ostrel
