// The allocations a loaded module makes, watched and made to fail on demand: the driver's way to
// run the module out of memory at each allocation in turn, with the rest of the process untouched.
#pragma once

#include <cstddef>

#include "library_loading/dynamic_library.h"

namespace driver {

// From now on counts the module's allocations and releases; false if they cannot be watched.
bool WatchModuleAllocations(library_loading::LibraryHandle module);
// The allocation of that number from now on (1 the next) fails; 0 lets all of them succeed.
void FailModuleAllocation(int number);
// The module's allocations not yet released, since it was first watched.
std::ptrdiff_t LiveModuleAllocations();
// Whether the library at that path is loaded in the process at all.
bool LibraryLoaded(const char* path);

}  // namespace driver
