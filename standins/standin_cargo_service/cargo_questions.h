/* The questions a cargo service asks a registered cargo, by position in its table of virtual
   operations. Plain C, like a client that knows the interface only by its binary layout. */
#ifndef STANDIN_CARGO_SERVICE_CARGO_QUESTIONS_H
#define STANDIN_CARGO_SERVICE_CARGO_QUESTIONS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 40 bytes, 8-byte aligned: returned through a hidden result pointer, as the cargo returns it. */
typedef struct StandinCargoDescription {
  int32_t cargoType;
  int32_t serviceWord;
  double serviceValues[4];
} StandinCargoDescription;

StandinCargoDescription standin_cargo_description(void* cargo);
void* standin_cargo_vessel(void* cargo);
void* standin_cargo_attachment(void* cargo);
void standin_cargo_notify_a(void* cargo);
void standin_cargo_notify_b(void* cargo);
bool standin_cargo_query_a(void* cargo);
bool standin_cargo_query_b(void* cargo);
double standin_cargo_quantity(void* cargo, double amount);
char* standin_cargo_unique_vessel_name(void* cargo, const char* baseName);
void standin_cargo_set_ground_orientation(void* cargo, void* status, double height);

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
#endif

#endif
