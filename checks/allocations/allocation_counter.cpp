// The heap's blocks counted: through AddressSanitizer's allocation hooks where it owns the heap,
// elsewhere by malloc, calloc, realloc and free of the program's own, over the C library's.
// operator new and strdup reach malloc in both, so one count holds every kind of allocation.
#include "allocations/allocation_counter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TARROCK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARROCK_ADDRESS_SANITIZER 1
#endif
#endif

#if !defined(TARROCK_ADDRESS_SANITIZER)
#include <malloc.h>
#endif

namespace {

std::atomic<long> allocationCount{0};
// Counts down to the allocation that fails; 0 when none is to fail.
std::atomic<long> allocationsToFailure{0};
std::atomic<long> freeCount{0};
std::atomic<long> liveBytes{0};

// The recording lives in fixed storage: the counter may not allocate while it counts.
constexpr std::size_t RECORDED_SIZES = 256;
std::atomic<bool> recording{false};
long recordedAllocations = 0;
long recordedFrees = 0;
std::size_t recordedBytes = 0;
long recordedHeldChange = 0;
std::array<std::size_t, RECORDED_SIZES> recordedSizes{};

void Allocated(std::size_t requested, std::size_t held) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  liveBytes.fetch_add(static_cast<long>(held), std::memory_order_relaxed);
  if (!recording.load(std::memory_order_relaxed)) return;
  if (static_cast<std::size_t>(recordedAllocations) < RECORDED_SIZES) {
    recordedSizes[static_cast<std::size_t>(recordedAllocations)] = requested;
  }
  ++recordedAllocations;
  recordedBytes += requested;
  recordedHeldChange += static_cast<long>(held);
}

void Freed(std::size_t held) {
  freeCount.fetch_add(1, std::memory_order_relaxed);
  liveBytes.fetch_sub(static_cast<long>(held), std::memory_order_relaxed);
  if (!recording.load(std::memory_order_relaxed)) return;
  ++recordedFrees;
  recordedHeldChange -= static_cast<long>(held);
}

}  // namespace

#if defined(TARROCK_ADDRESS_SANITIZER)

// The sanitizer runtime's allocator interface, declared here: GCC ships no header for it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void OnAllocate(const volatile void*, std::size_t size) { Allocated(size, size); }

// Called while the block is still allocated, so its size can still be asked.
void OnFree(const volatile void* p) { Freed(__sanitizer_get_allocated_size(p)); }

struct Hooks {
  Hooks() { __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree); }
} hooks;

}  // namespace

#else

// The C library's own allocator, under the names it exports for a program that replaces malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

extern "C" void* malloc(std::size_t size) noexcept {
  if (allocationsToFailure.load(std::memory_order_relaxed) > 0 &&
      allocationsToFailure.fetch_sub(1, std::memory_order_relaxed) == 1) {
    return nullptr;
  }
  void* const p = __libc_malloc(size);
  if (p != nullptr) Allocated(size, malloc_usable_size(p));
  return p;
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  void* const p = __libc_calloc(count, size);
  if (p != nullptr) Allocated(count * size, malloc_usable_size(p));
  return p;
}

// A move to a new block: the old one freed, the new one allocated.
extern "C" void* realloc(void* old, std::size_t size) noexcept {
  const std::size_t oldHeld = old != nullptr ? malloc_usable_size(old) : 0;
  void* const p = __libc_realloc(old, size);
  if (old != nullptr && (p != nullptr || size == 0)) Freed(oldHeld);
  if (p != nullptr) Allocated(size, malloc_usable_size(p));
  return p;
}

extern "C" void free(void* p) noexcept {
  if (p == nullptr) return;
  Freed(malloc_usable_size(p));
  __libc_free(p);
}

#endif

namespace allocations {

long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

long Frees() { return freeCount.load(std::memory_order_relaxed); }

long LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }

#if defined(TARROCK_ADDRESS_SANITIZER)
bool CanFailAllocations() { return false; }
#else
bool CanFailAllocations() { return true; }
#endif

void FailAllocation(long n) { allocationsToFailure.store(n, std::memory_order_relaxed); }

void StartRecording() {
  recordedAllocations = 0;
  recordedFrees = 0;
  recordedBytes = 0;
  recordedHeldChange = 0;
  recording.store(true);
}

Recording StopRecording() {
  recording.store(false);
  Recording result;
  result.allocations = recordedAllocations;
  result.frees = recordedFrees;
  result.requestedBytes = recordedBytes;
  result.heldBytesChange = recordedHeldChange;
  const std::size_t kept = std::min(static_cast<std::size_t>(recordedAllocations), RECORDED_SIZES);
  result.sizes.assign(recordedSizes.begin(), recordedSizes.begin() + static_cast<long>(kept));
  return result;
}

}  // namespace allocations
