// The linear search for a free vessel name through the host's vessel lookup.
#include "cargo/unique_vessel_name.h"

#include <string>

#include "host/oapi.h"
#include "library_loading/runtime_string.h"

namespace Ostrel {

namespace {

// Wraps from the largest value to the smallest without signed overflow.
std::int32_t NextCounter(std::int32_t counter) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

}  // namespace

char* UniqueVesselName(const char* baseName, std::int32_t firstCounter) {
  if (baseName == nullptr) return nullptr;
  const std::string base(baseName);
  std::string candidate;
  for (std::int32_t counter = firstCounter; counter != 0; counter = NextCounter(counter)) {
    candidate = base + std::to_string(counter);
    if (oapiGetVesselByName(candidate.c_str()) == nullptr) {
      return library_loading::DuplicateString(candidate.c_str());
    }
  }
  return library_loading::DuplicateString(base.c_str());
}

}  // namespace Ostrel
