// The cargo service's two entry points, by which a cargo registers and unregisters itself. They
// take the cargo interface as the module declares it, so that the service's recorded binary
// interface carries that interface and its slots; the service asks its cargoes only by slot.
#include "cargo/custom_cargo.h"
#include "standin_cargo_service/registrations.h"

#if defined(_WIN32)
#define SERVICE_EXPORT extern "C" __declspec(dllexport)
#else
#define SERVICE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#if defined(STANDIN_SERVICE_ADD_THROWS)
// A service that breaks its promise: the registration throws and registers nothing. The exception
// is of a type whose code lives in this library.
SERVICE_EXPORT void AddCustomCargo(Ostrel::CustomCargo* cargo) {
  standin_service::RefuseRegistration(cargo);
}
#elif defined(STANDIN_SERVICE_SECOND_ADD_THROWS)
// A service that refuses only its second registration, while the first cargo still holds the
// library: that refusal must give back one reference and leave the first cargo's in place. The
// count lives as long as the library stays loaded.
SERVICE_EXPORT void AddCustomCargo(Ostrel::CustomCargo* cargo) {
  static int attempts = 0;
  if (++attempts == 2) standin_service::RefuseRegistration(cargo);
  standin_service::Register(cargo);
}
#elif !defined(STANDIN_SERVICE_WITHOUT_ADD)
SERVICE_EXPORT void AddCustomCargo(Ostrel::CustomCargo* cargo) { standin_service::Register(cargo); }
#endif

#ifndef STANDIN_SERVICE_WITHOUT_DELETE
SERVICE_EXPORT void DeleteCustomCargo(Ostrel::CustomCargo* cargo) {
  standin_service::Unregister(cargo);
}
#endif
