// The linear search for a free vessel name through the host's vessel lookup.
#include "cargo/unique_vessel_name.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "host/oapi.h"
#include "library_loading/runtime_string.h"

namespace Ostrel {

namespace {

// Wraps from the largest value to the smallest without signed overflow.
std::int32_t NextCounter(std::int32_t counter) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

// A sign and every decimal digit of an int32.
constexpr std::size_t MAX_COUNTER_DIGITS = std::numeric_limits<std::int32_t>::digits10 + 2;

}  // namespace

// One buffer serves every candidate: the base stays in place and only the digits after it are
// rewritten, so a search through many taken names allocates nothing per candidate.
char* UniqueVesselName(const char* baseName, std::int32_t firstCounter) {
  if (baseName == nullptr) return nullptr;
  const std::size_t baseLength = std::strlen(baseName);
  std::string candidate;
  candidate.reserve(baseLength + MAX_COUNTER_DIGITS);
  candidate.assign(baseName, baseLength);
  for (std::int32_t counter = firstCounter; counter != 0; counter = NextCounter(counter)) {
    char digits[MAX_COUNTER_DIGITS];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, counter);
    candidate.resize(baseLength);
    candidate.append(digits, written.ptr);
    if (oapiGetVesselByName(candidate.c_str()) == nullptr) {
      return library_loading::DuplicateString(candidate.c_str());
    }
  }
  candidate.resize(baseLength);
  return library_loading::DuplicateString(candidate.c_str());
}

}  // namespace Ostrel
