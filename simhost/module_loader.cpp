// The vessel module through dlopen and dlsym.
#include "simhost/module_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace simhost {

namespace {

template <typename Function>
Function Resolve(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  Function function = nullptr;
  static_assert(sizeof function == sizeof symbol);
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

}  // namespace

std::string ModulePath(const std::string& name) { return "Modules/" + name + MODULE_SUFFIX; }

VesselModule::VesselModule(const std::string& path) {
  // Only a regular file is loaded: dlopen waits forever on a FIFO, and a folder or a device is
  // no module. The search must not throw, whatever lies on the way to the file.
  std::error_code problem;
  const std::filesystem::file_status status = std::filesystem::status(path, problem);
  if (status.type() == std::filesystem::file_type::not_found) {
    std::error_code ignored;
    error = "no module at " + path + " in the host root " +
            std::filesystem::current_path(ignored).string();
    return;
  }
  if (problem) {
    error = "cannot reach the module " + path + ": " + problem.message();
    return;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "the module " + path + " is not a regular file";
    return;
  }
  // The module's objects are its own: RTLD_LOCAL, as the simulator keeps modules apart.
  library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    error = "cannot load the module " + path + ": " + (reason ? reason : "unknown reason");
    return;
  }
  ovcInit = Resolve<Init>(library, "ovcInit");
  ovcExit = Resolve<Exit>(library, "ovcExit");
  if (ovcInit == nullptr || ovcExit == nullptr) {
    error =
        "the module " + path + " does not export " + (ovcInit == nullptr ? "ovcInit" : "ovcExit");
    dlclose(library);
    library = nullptr;
  }
}

VesselModule::~VesselModule() {
  if (library != nullptr) dlclose(library);
}

}  // namespace simhost
