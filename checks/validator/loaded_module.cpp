// Loading the module with dlopen and asking the loader what is mapped.
#include "validator/loaded_module.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>

namespace validator {

bool Mapped(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

namespace {

template <typename Function>
Function EntryPoint(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("the module lacks ") + name);
  Function function;
  static_assert(sizeof function == sizeof symbol);
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

}  // namespace

LoadedModule::LoadedModule(const std::string& name) : path("Modules/" + name + ".so") {
  library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(dlerror());
  try {
    ovcInit = EntryPoint<decltype(ovcInit)>(library, "ovcInit");
    ovcExit = EntryPoint<decltype(ovcExit)>(library, "ovcExit");
  } catch (...) {
    dlclose(library);
    throw;
  }
}

LoadedModule::~LoadedModule() { dlclose(library); }

}  // namespace validator
