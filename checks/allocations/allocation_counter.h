// A count of every block the process's heap hands out and takes back, operator new, malloc and
// strdup alike, for the checks that show how much the module allocates and where it allocates
// nothing. Linked into a program, it counts in plain builds and under AddressSanitizer alike.
#pragma once

#include <cstddef>
#include <vector>

namespace allocations {

// Every allocation and free of the process since the counter was in place.
long Allocations();
long Frees();
// The bytes that the heap's blocks hold now: their usable size, or under AddressSanitizer the
// size asked for.
long LiveBytes();

// What the heap handed out and took back between StartRecording and StopRecording.
struct Recording {
  long allocations = 0;
  long frees = 0;
  std::size_t requestedBytes = 0;
  // What the blocks allocated hold less what the blocks freed held, as LiveBytes counts them.
  long heldBytesChange = 0;
  // The sizes asked for, in the order asked (the first 256).
  std::vector<std::size_t> sizes;
};

// Makes the n-th malloc from now (1 for the next) return null, and so operator new and strdup
// fail there, where the program's own malloc counts (CanFailAllocations); AddressSanitizer's heap
// cannot be made to fail.
bool CanFailAllocations();
void FailAllocation(long n);

// Recordings do not nest; StopRecording allocates only once the recording has stopped.
void StartRecording();
Recording StopRecording();

}  // namespace allocations
