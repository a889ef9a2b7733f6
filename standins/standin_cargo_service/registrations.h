// The stand-in service's record of the cargoes registered with it.
#pragma once

namespace standin_service {

// Within these two the cargo is being built or torn down: they only record or forget it.
void Register(void* cargo);
void Unregister(void* cargo);
// Records the attempt, then throws std::runtime_error.
[[noreturn]] void RefuseRegistration(void* cargo);

}  // namespace standin_service
