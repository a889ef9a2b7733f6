// The global allocation functions, which Microsoft's static runtime would otherwise supply.
#include <cstdlib>
#include <new>

// The tag of the allocations that report failure by null.
const std::nothrow_t std::nothrow{};

// Ordinary allocation: the C runtime's heap, with the standard failure.
void* operator new(std::size_t size) {
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

// Array allocation: as the ordinary one.
void* operator new[](std::size_t size) { return operator new(size); }

// Allocation that reports failure by null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

// Array allocation that reports failure by null: as the single one.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}

// Release of ordinary allocations.
void operator delete(void* memory) noexcept { std::free(memory); }

// Sized release, which the compiler calls where the size is known.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// Release of array allocations.
void operator delete[](void* memory) noexcept { std::free(memory); }

// Sized release of array allocations.
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
