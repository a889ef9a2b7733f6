// The loaded files as Windows lists the process's modules: the program and every DLL.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <string>

#include "simhost/platform/loaded_files.h"

namespace simhost {

namespace {

// The buffer doubles until the name fits, because a length equal to the buffer's size means the
// name was cut short; a length of zero means failure and gives an empty path.
std::filesystem::path FileOf(HMODULE module) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

// EnumProcessModules reports in needed the bytes the whole list takes; the list is resized to that
// count and asked again until it fits in the buffer given, and modules whose file name cannot be
// read are left out.
std::vector<std::filesystem::path> LoadedFilePaths() {
  std::vector<HMODULE> modules(64);
  for (;;) {
    DWORD needed = 0;
    const DWORD size = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
    if (!::EnumProcessModules(::GetCurrentProcess(), modules.data(), size, &needed)) return {};
    modules.resize(needed / sizeof(HMODULE));
    if (needed <= size) break;
  }
  std::vector<std::filesystem::path> files;
  for (HMODULE module : modules) {
    if (std::filesystem::path file = FileOf(module); !file.empty()) files.push_back(file);
  }
  return files;
}

}  // namespace simhost
