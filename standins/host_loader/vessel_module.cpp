// Loading a vessel module: LoadLibraryA and GetProcAddress on Windows, dlopen and dlsym elsewhere.
#include "host_loader/vessel_module.h"

#if defined(_MSC_VER)
#include <windows.h>
#else
#include <filesystem>
#endif

#include "host_loader/loading_error.h"

namespace standin {

std::string ModulePath(const std::string& name) { return "Modules/" + name + MODULE_SUFFIX; }

namespace {

// By its full path: Windows searches a relative one in the program's folder before the working
// folder, and the host root need not be the program's folder. In the system's narrow encoding,
// which LoadLibraryA takes.
#if defined(_MSC_VER)
// In the Microsoft ABI build there is no compiled C++ library, so no std::filesystem: Windows' own
// call, which gives the same full path.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::string(full, length);
}
#else
std::string FullPath(const std::string& path) {
  std::error_code unresolved;
  const std::filesystem::path full = std::filesystem::absolute(path, unresolved);
  return unresolved ? path : full.string();
}
#endif

}  // namespace

VesselModule::VesselModule(const std::string& path)
    : library(library_loading::OpenLibrary(FullPath(path).c_str())) {
  if (library.Get() == nullptr) {
    const std::string reason = LastLoadingError();
    error = "cannot load the module " + path + ": " + (reason.empty() ? "unknown reason" : reason);
    return;
  }
  ovcInit = reinterpret_cast<OvcInitFunction>(
      library_loading::FindEntryPoint(library.Get(), OVC_INIT_NAME));
  ovcExit = reinterpret_cast<OvcExitFunction>(
      library_loading::FindEntryPoint(library.Get(), OVC_EXIT_NAME));
  if (ovcInit == nullptr || ovcExit == nullptr) {
    error = "the module " + path + " does not export " +
            (ovcInit == nullptr ? OVC_INIT_NAME : OVC_EXIT_NAME);
    ovcInit = nullptr;
    ovcExit = nullptr;
    library.Release();
  }
}

}  // namespace standin
