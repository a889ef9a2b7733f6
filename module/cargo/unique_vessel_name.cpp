// The linear search for a free vessel name through the host's vessel lookup.
#include "cargo/unique_vessel_name.h"

#include <array>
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

// The base name followed by the counter's decimal digits and the terminating zero.
void WriteCounter(char* candidate, std::size_t baseLength, std::int32_t counter) {
  char* const digits = candidate + baseLength;
  *std::to_chars(digits, digits + MAX_COUNTER_DIGITS, counter).ptr = '\0';
}

// Each candidate is written RING - 1 lookups before the host reads it.
constexpr std::size_t RING = 8;

// A slot this long holds a base name of up to 52 bytes with any counter; longer ones take the heap.
constexpr std::size_t STACK_SLOT = 64;

}  // namespace

// Candidates are written several lookups ahead of the one the host reads, each into its own slot
// of a ring. A lookup of bytes written just before it waits for the processor to finish storing
// them, which costs more than the lookup itself; written this far ahead, they are in place by the
// time they are read. Nothing is allocated per candidate, and for a base name of the usual length
// nothing at all but the result.
char* UniqueVesselName(const char* baseName, std::int32_t firstCounter) {
  if (baseName == nullptr) return nullptr;
  const std::size_t baseLength = std::strlen(baseName);
  const std::size_t stride = baseLength + MAX_COUNTER_DIGITS + 1;
  std::array<char, STACK_SLOT * RING> onStack;
  std::string onHeap;
  char* slots = onStack.data();
  if (RING * stride > onStack.size()) {
    onHeap.resize(RING * stride);
    slots = &onHeap[0];
  }
  for (std::size_t i = 0; i < RING; ++i) std::memcpy(slots + i * stride, baseName, baseLength);
  const auto slot = [&](std::uint64_t candidate) { return slots + candidate % RING * stride; };

  // Candidate n carries the counter firstCounter + n; the candidates end where it comes to 0.
  std::uint64_t written = 0;
  std::int32_t counterToWrite = firstCounter;
  const auto writeAhead = [&] {
    if (counterToWrite == 0) return;
    WriteCounter(slot(written++), baseLength, counterToWrite);
    counterToWrite = NextCounter(counterToWrite);
  };
  for (std::size_t i = 0; i + 1 < RING; ++i) writeAhead();
  for (std::uint64_t n = 0; n < written; ++n) {
    writeAhead();
    if (oapiGetVesselByName(slot(n)) == nullptr) return library_loading::DuplicateString(slot(n));
  }
  // Every counter value is taken: the base name itself, still whole at the start of the ring.
  slots[baseLength] = '\0';
  return library_loading::DuplicateString(slots);
}

}  // namespace Ostrel
