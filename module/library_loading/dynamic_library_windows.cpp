// The library loading contract over LoadLibraryA, GetProcAddress and FreeLibrary.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "library_loading/dynamic_library.h"

namespace library_loading {

LibraryHandle OpenLibrary(const char* path) { return ::LoadLibraryA(path); }

EntryPoint FindEntryPoint(LibraryHandle library, const char* name) {
  // A null handle returns null here and is never passed to GetProcAddress, as the contract
  // promises.
  if (library == nullptr) return nullptr;
  // The generic entry point this gives is cast by each caller to the entry point's real signature.
  return reinterpret_cast<EntryPoint>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void ReleaseLibrary(LibraryHandle library) {
  if (library != nullptr) ::FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace library_loading
