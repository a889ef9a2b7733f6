// Replacements of operator new and delete that count every allocation of the process.
#include "bench/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long> liveBytes{0};

void Forget(void* p) {
  if (p != nullptr) liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) {
    liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
// GCC takes the free in a replacement operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { Forget(p); }
void operator delete(void* p, std::size_t) noexcept { Forget(p); }
#pragma GCC diagnostic pop

namespace bench {

long Allocations() { return allocations.load(std::memory_order_relaxed); }

long LiveBytes() { return liveBytes.load(); }

}  // namespace bench
