// Whether a library is loaded: Windows knows loaded modules by their full path.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tests/platform/loaded_library.h"

bool LibraryLoaded(const char* path) {
  char fullPath[MAX_PATH];
  const DWORD length = ::GetFullPathNameA(path, MAX_PATH, fullPath, nullptr);
  if (length == 0 || length >= MAX_PATH) return false;
  return ::GetModuleHandleA(fullPath) != nullptr;
}
