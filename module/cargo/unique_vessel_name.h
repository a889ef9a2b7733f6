// The search for a vessel name that no vessel bears: a base name followed by a counter.
#pragma once

#include <cstdint>

namespace Ostrel {

// Tries baseName followed by firstCounter, then each following counter value, wrapping from the
// largest int32 to the smallest, until the host knows no vessel of that name; gives the base name
// itself once the counter comes round to 0. The result is on the C runtime's heap and the caller
// frees it; null when that copy cannot be made, or when baseName is null.
char* UniqueVesselName(const char* baseName, std::int32_t firstCounter);

}  // namespace Ostrel
