// Where the stand-in cargo service shows itself to the host while it is loaded.
#pragma once

#include "standin_cargo_service/cargo_questions.h"

namespace standin {

void AttachCargoService(const StandinCargoService* service);
// Null while no cargo service library is loaded.
const StandinCargoService* CargoService();

}  // namespace standin
