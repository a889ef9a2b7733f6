// LibraryReference, one reference to a loaded library that is given back however its owner ends.
#pragma once

#include "library_loading/dynamic_library.h"

namespace library_loading {

class LibraryReference {
 public:
  // Takes over a reference from OpenLibrary; null holds nothing.
  explicit LibraryReference(LibraryHandle library) noexcept : handle(library) {}
  ~LibraryReference() { Release(); }
  LibraryReference(const LibraryReference&) = delete;
  LibraryReference& operator=(const LibraryReference&) = delete;

  LibraryHandle Get() const noexcept { return handle; }

  // Gives the reference back now; the owner then holds nothing and its end releases nothing.
  void Release() noexcept {
    ReleaseLibrary(handle);
    handle = nullptr;
  }

 private:
  LibraryHandle handle;
};

}  // namespace library_loading
