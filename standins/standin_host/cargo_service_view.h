// Where the stand-in cargo service shows itself to the host while it is loaded.
#pragma once

#include "host/host_api.h"
#include "standin_cargo_service/cargo_questions.h"

namespace standin {

HOST_API void AttachCargoService(const StandinCargoService* service);
// Null while no cargo service library is loaded.
HOST_API const StandinCargoService* CargoService();

}  // namespace standin
