// The linear search for a free vessel name through the host's vessel lookup.
#include "cargo/unique_vessel_name.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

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

// Working names up to this size, a base of up to 20 characters, take no block of the heap.
constexpr std::size_t SHORT_NAME_SIZE = 32;

}  // namespace

// One working name: the base written once, then each candidate's digits and terminating zero
// written over the last ones. Against a host that scans its vessels' names a lookup costs far
// more than writing the candidate just before it; a ring of candidates written several lookups
// ahead measured no faster there (unique_vessel_name_bench), so the search stays this plain.
char* UniqueVesselName(const char* baseName, std::int32_t firstCounter) {
  if (baseName == nullptr) return nullptr;
  const std::size_t baseLength = std::strlen(baseName);
  const std::size_t size = baseLength + MAX_COUNTER_DIGITS + 1;
  // Out of memory is a null result, as for the copy: the service may call this from C, which no
  // exception may cross.
  char onStack[SHORT_NAME_SIZE];
  std::unique_ptr<char[]> onHeap;
  if (size > sizeof onStack) {
    onHeap.reset(new (std::nothrow) char[size]);
    if (onHeap == nullptr) return nullptr;
  }
  char* const name = onHeap != nullptr ? onHeap.get() : onStack;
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
