// CargoServiceLink, the tie between one cargo object and the loaded cargo service library.
#pragma once

#include "library_loading/library_reference.h"

namespace Ostrel {

class CustomCargo;

inline constexpr char CARGO_SERVICE_PATH[] = "Modules/Ostrel/CustomCargo.dll";
inline constexpr char FATAL_LOG_LINE[] = "Ostrel Fatal Error: Couldn't load the custom cargo API";

class CargoServiceLink {
 public:
  // Loads the service library and registers the cargo with it. Registers only when the cargo can
  // also be unregistered; otherwise writes the fatal log line and ends the process.
  explicit CargoServiceLink(CustomCargo* registeredCargo);
  // Unregisters the cargo, then gives back this link's reference to the library. A registration
  // that throws leaves the constructor with an exception of the module's own, the service's one
  // destroyed and then the reference given back.
  ~CargoServiceLink();
  CargoServiceLink(const CargoServiceLink&) = delete;
  CargoServiceLink& operator=(const CargoServiceLink&) = delete;

 private:
  // Calls AddCustomCargo; an exception of the service's comes out as one of the module's own.
  void Register();

  using CargoEntryPoint = void (*)(CustomCargo*);

  CustomCargo* cargo;
  // Held by an owner so that an exception from the service cannot keep the library loaded.
  library_loading::LibraryReference library;
  CargoEntryPoint addCargo;
  CargoEntryPoint deleteCargo;
};

}  // namespace Ostrel
