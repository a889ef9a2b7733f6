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
  if (!std::filesystem::exists(path)) {
    error =
        "no module at " + path + " in the host root " + std::filesystem::current_path().string();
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
