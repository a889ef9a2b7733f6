// Loading, registering with, unregistering from and releasing the cargo service library.
#include "cargo/cargo_service_link.h"

#include <exception>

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
    addCargo(cargo);
    return;
  }
  library.Release();
  oapiWriteLog(const_cast<HostText>(FATAL_LOG_LINE));
  // A vessel cannot go on without the cargo service, and nothing may reach the host half-made.
  std::terminate();
}

// The library member is released after this body, once the cargo is unregistered.
CargoServiceLink::~CargoServiceLink() { deleteCargo(cargo); }

}  // namespace Ostrel
