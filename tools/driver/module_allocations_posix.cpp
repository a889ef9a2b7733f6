// The module's allocations on Linux: the program replaces the global operator new and delete,
// which the loaded module then calls too, and tells the module's calls by their return address.
#include <dlfcn.h>

#include <cstdlib>
#include <new>

#include "driver/module_allocations.h"

namespace {

const void* moduleBase = nullptr;
int failingNumber = 0;
int numberSoFar = 0;
// The module's live allocations. Released by address, whoever calls: a release reached through tail
// calls returns to the module's caller, not to the module.
constexpr int MOST_LIVE = 64;
void* liveAllocations[MOST_LIVE];
int liveCount = 0;

bool FromModule(const void* returnAddress) {
  Dl_info where;
  return moduleBase != nullptr && dladdr(returnAddress, &where) != 0 &&
         where.dli_fbase == moduleBase;
}

void* Allocate(std::size_t size, const void* caller) {
  const bool module = FromModule(caller);
  if (module && failingNumber != 0 && ++numberSoFar == failingNumber) throw std::bad_alloc();
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  if (module) {
    if (liveCount == MOST_LIVE) std::abort();
    liveAllocations[liveCount++] = memory;
  }
  return memory;
}

void Release(void* memory) {
  for (int i = 0; i < liveCount; ++i) {
    if (liveAllocations[i] == memory) {
      liveAllocations[i] = liveAllocations[--liveCount];
      break;
    }
  }
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }

namespace driver {

bool WatchModuleAllocations(library_loading::LibraryHandle module) {
  void* entry = dlsym(module, "ovcInit");
  Dl_info where;
  if (entry == nullptr || dladdr(entry, &where) == 0) return false;
  moduleBase = where.dli_fbase;
  return true;
}

void FailModuleAllocation(int number) {
  failingNumber = number;
  numberSoFar = 0;
}

std::ptrdiff_t LiveModuleAllocations() { return liveCount; }

bool LibraryLoaded(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return false;
  dlclose(library);
  return true;
}

}  // namespace driver
