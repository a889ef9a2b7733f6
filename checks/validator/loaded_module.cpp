// Loading the module as the host does, and asking the loader what is mapped.
#include "validator/loaded_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace validator {

bool Mapped(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

namespace {

const standin::VesselModule& Checked(const standin::VesselModule& module) {
  if (!module.Loaded()) throw std::runtime_error(module.Error());
  return module;
}

}  // namespace

LoadedModule::LoadedModule(const std::string& name)
    : path(standin::ModulePath(name)),
      module(path),
      ovcInit(Checked(module).ovcInit),
      ovcExit(module.ovcExit) {}

}  // namespace validator
