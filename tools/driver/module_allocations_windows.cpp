// The module's allocations on Windows: its imports of the C runtime's malloc and free are pointed
// at the driver's own, which count and fail them and pass the rest on. Only the module's calls go
// there; the rest of the process keeps the C runtime's.
#include <windows.h>

#include <cstring>

#include "driver/module_allocations.h"

namespace {

using Malloc = void*(__cdecl*)(size_t);
using Free = void(__cdecl*)(void*);
Malloc runtimeMalloc = nullptr;
Free runtimeFree = nullptr;
int failingNumber = 0;
int numberSoFar = 0;
std::ptrdiff_t live = 0;

void* __cdecl CountedMalloc(size_t size) {
  if (failingNumber != 0 && ++numberSoFar == failingNumber) return nullptr;
  void* memory = runtimeMalloc(size);
  if (memory != nullptr) ++live;
  return memory;
}

void __cdecl CountedFree(void* memory) {
  if (memory != nullptr) --live;
  runtimeFree(memory);
}

// Points the module's import of that C runtime function at another, and gives the one it had.
void* Redirect(BYTE* base, const char* function, void* replacement) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* library =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name != 0; ++library) {
    if (_stricmp(reinterpret_cast<const char*>(base + library->Name), "ucrtbase.dll") != 0)
      continue;
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* name =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(name->Name), function) != 0) continue;
      DWORD protection;
      if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                          &protection)) {
        return nullptr;
      }
      void* previous = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
      return previous;
    }
  }
  return nullptr;
}

}  // namespace

namespace driver {

bool WatchModuleAllocations(library_loading::LibraryHandle module) {
  auto* base = static_cast<BYTE*>(module);
  runtimeMalloc =
      reinterpret_cast<Malloc>(Redirect(base, "malloc", reinterpret_cast<void*>(&CountedMalloc)));
  runtimeFree =
      reinterpret_cast<Free>(Redirect(base, "free", reinterpret_cast<void*>(&CountedFree)));
  return runtimeMalloc != nullptr && runtimeFree != nullptr;
}

void FailModuleAllocation(int number) {
  failingNumber = number;
  numberSoFar = 0;
}

std::ptrdiff_t LiveModuleAllocations() { return live; }

bool LibraryLoaded(const char* path) {
  const char* name = std::strrchr(path, '/');
  return GetModuleHandleA(name != nullptr ? name + 1 : path) != nullptr;
}

}  // namespace driver
