// The library loading contract over dlopen, dlsym and dlclose.
#include <dlfcn.h>

#include <cstring>

#include "library_loading/dynamic_library.h"

namespace library_loading {

LibraryHandle OpenLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

EntryPoint FindEntryPoint(LibraryHandle library, const char* name) {
  // dlsym with a null handle would search every loaded object.
  if (library == nullptr) return nullptr;
  void* symbol = dlsym(library, name);
  EntryPoint entry;
  static_assert(sizeof entry == sizeof symbol);
  std::memcpy(&entry, &symbol, sizeof entry);
  return entry;
}

void ReleaseLibrary(LibraryHandle library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace library_loading
