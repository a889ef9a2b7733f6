/* The questions a cargo service asks a registered cargo, by position in its table of virtual
   operations. Plain C, like a client that knows the interface only by its binary layout. */
#ifndef STANDIN_CARGO_SERVICE_CARGO_QUESTIONS_H
#define STANDIN_CARGO_SERVICE_CARGO_QUESTIONS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "standin_host/cargo_service_view.h"

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}
#endif

#endif
