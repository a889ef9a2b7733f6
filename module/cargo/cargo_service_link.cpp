// Loading, registering with, unregistering from and releasing the cargo service library.
#include "cargo/cargo_service_link.h"

#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

#include "host/oapi.h"

namespace Ostrel {

CargoServiceLink::CargoServiceLink(CustomCargo* registeredCargo)
    : cargo(registeredCargo),
      library(library_loading::OpenLibrary(CARGO_SERVICE_PATH)),
      addCargo(nullptr),
      deleteCargo(nullptr) {
  if (library.Get() != nullptr) {
    addCargo = reinterpret_cast<CargoEntryPoint>(
        library_loading::FindEntryPoint(library.Get(), "AddCustomCargo"));
    deleteCargo = reinterpret_cast<CargoEntryPoint>(
        library_loading::FindEntryPoint(library.Get(), "DeleteCustomCargo"));
  }
  if (addCargo != nullptr && deleteCargo != nullptr) {
    Register();
    return;
  }
  library.Release();
  oapiWriteLog(const_cast<HostText>(FATAL_LOG_LINE));
  // A vessel cannot go on without the cargo service, and nothing may reach the host half-made.
  std::terminate();
}

// A service's exception is the service's object, whose type and destructor live in its library (in
// the Microsoft ABI always): it must be destroyed before the library is given back, so it does not
// leave here. The module's own takes its place: out of memory stays std::bad_alloc, anything else
// is a std::runtime_error with the service's words.
void CargoServiceLink::Register() {
  // The handlers only copy, so nothing unwinds past a handler that has the service's exception in
  // hand. The words are kept up to a length of our own.
  char refusal[256] = "the cargo service's registration failed";
  bool outOfMemory = false;
  try {
    addCargo(cargo);
    return;
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  } catch (const std::exception& error) {
    // what() is the service's code too, and in the Microsoft ABI it may throw: what it throws is
    // caught here, while the library is loaded, and the words stay ours.
    try {
      const char* words = error.what();
      if (words != nullptr) {
        std::strncpy(refusal, words, sizeof refusal - 1);
        refusal[sizeof refusal - 1] = '\0';
      }
    } catch (...) {
    }
  } catch (...) {
  }
  library.Release();
  if (outOfMemory) throw std::bad_alloc();
  throw std::runtime_error(refusal);
}

// The library member is released after this body, once the cargo is unregistered.
CargoServiceLink::~CargoServiceLink() { deleteCargo(cargo); }

}  // namespace Ostrel
