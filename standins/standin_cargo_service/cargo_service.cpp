// The stand-in Ostrel cargo service: records registrations and shows its cargoes to the host.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "standin_cargo_service/cargo_questions.h"
#include "standin_cargo_service/registrations.h"
#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

namespace {

std::vector<void*> cargoes;  // as the questions take them

std::size_t CargoCount() { return cargoes.size(); }

void* CargoAt(std::size_t index) { return index < cargoes.size() ? cargoes[index] : nullptr; }

const StandinCargoService service{
    CargoCount,
    CargoAt,
    standin_cargo_description,
    standin_cargo_vessel,
    standin_cargo_attachment,
    standin_cargo_notify_a,
    standin_cargo_notify_b,
    standin_cargo_query_a,
    standin_cargo_query_b,
    standin_cargo_quantity,
    standin_cargo_unique_vessel_name,
    standin_cargo_set_ground_orientation,
};

// Loading and unloading show in the host's journal, so a test sees when the library goes.
struct Presence {
  Presence() {
    standin::Record("", "CustomCargo.dll loaded");
    standin::AttachCargoService(&service);
  }
  ~Presence() {
    standin::AttachCargoService(nullptr);
    standin::Record("", "CustomCargo.dll unloaded");
  }
} presence;

}  // namespace

namespace standin_service {

void Register(void* cargo) {
  standin::Record("", "AddCustomCargo(" + standin::FormatPointer(cargo) + ")");
  cargoes.push_back(cargo);
}

#if defined(STANDIN_SERVICE_ADD_THROWS) || defined(STANDIN_SERVICE_SECOND_ADD_THROWS)
void RefuseRegistration(void* cargo) {
  standin::Record("", "AddCustomCargo(" + standin::FormatPointer(cargo) + ") throws");
  throw std::runtime_error("the cargo service refuses the registration");
}
#endif

void Unregister(void* cargo) {
  standin::Record("", "DeleteCustomCargo(" + standin::FormatPointer(cargo) + ")");
  std::erase(cargoes, cargo);
}

}  // namespace standin_service
