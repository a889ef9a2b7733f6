/* Where a loaded cargo service shows itself to the host: its registered cargoes and the questions
   it asks them. Plain C, so that the service's questions, written in C, fill it in; the service
   includes this, the host never includes the service. */
#ifndef STANDIN_HOST_CARGO_SERVICE_VIEW_H
#define STANDIN_HOST_CARGO_SERVICE_VIEW_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "host/host_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 40 bytes, 8-byte aligned: returned through a hidden result pointer, as the cargo returns it. */
typedef struct StandinCargoDescription {
  int32_t cargoType;
  int32_t serviceWord;
  double serviceValues[4];
} StandinCargoDescription;

/* What the loaded service shows its host: the registered cargoes and the questions above. */
typedef struct StandinCargoService {
  size_t (*cargoCount)(void);
  void* (*cargoAt)(size_t index);
  StandinCargoDescription (*description)(void* cargo);
  void* (*vessel)(void* cargo);
  void* (*attachment)(void* cargo);
  void (*notifyA)(void* cargo);
  void (*notifyB)(void* cargo);
  bool (*queryA)(void* cargo);
  bool (*queryB)(void* cargo);
  double (*quantity)(void* cargo, double amount);
  char* (*uniqueVesselName)(void* cargo, const char* baseName);
  void (*setGroundOrientation)(void* cargo, void* status, double height);
} StandinCargoService;

#ifdef __cplusplus
}

namespace standin {

HOST_API void AttachCargoService(const StandinCargoService* service);
// Null while no cargo service library is loaded.
HOST_API const StandinCargoService* CargoService();

}  // namespace standin
#endif

#endif
