// Whether a library is loaded: dlopen's no-load query.
#include <dlfcn.h>

#include "tests/platform/loaded_library.h"

bool LibraryLoaded(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}
