// The linear search for a free vessel name through the host's vessel lookup.
#include "cargo/unique_vessel_name.h"

#include <array>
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

// The base name followed by the counter's decimal digits and the terminating zero.
void WriteCounter(char* candidate, std::size_t baseLength, std::int32_t counter) {
  char* const digits = candidate + baseLength;
  *std::to_chars(digits, digits + MAX_COUNTER_DIGITS, counter).ptr = '\0';
}

}  // namespace

// Two buffers hold the base name and take turns: the next candidate's digits are written while the
// host looks up the present one. A lookup of bytes written just before it waits for the processor
// to finish storing them, and that wait costs more than the lookup; written one lookup ahead, they
// are in place. Nothing is allocated per candidate, and for a base name of the usual length
// nothing at all but the result.
char* UniqueVesselName(const char* baseName, std::int32_t firstCounter) {
  if (baseName == nullptr) return nullptr;
  const std::size_t baseLength = std::strlen(baseName);
  const std::size_t stride = baseLength + MAX_COUNTER_DIGITS + 1;
  std::array<char, 128> local;
  std::string longBase;
  char* storage = local.data();
  if (2 * stride > local.size()) {
    longBase.resize(2 * stride);
    storage = &longBase[0];
  }
  char* const candidates[2] = {storage, storage + stride};
  std::memcpy(candidates[0], baseName, baseLength);
  std::memcpy(candidates[1], baseName, baseLength);

  int present = 0;
  if (firstCounter != 0) WriteCounter(candidates[present], baseLength, firstCounter);
  for (std::int32_t counter = firstCounter; counter != 0; present = 1 - present) {
    const std::int32_t next = NextCounter(counter);
    if (next != 0) WriteCounter(candidates[1 - present], baseLength, next);
    if (oapiGetVesselByName(candidates[present]) == nullptr) {
      return library_loading::DuplicateString(candidates[present]);
    }
    counter = next;
  }
  // Every counter value is taken: the base name itself, still whole at the start of the buffers.
  candidates[0][baseLength] = '\0';
  return library_loading::DuplicateString(candidates[0]);
}

}  // namespace Ostrel
