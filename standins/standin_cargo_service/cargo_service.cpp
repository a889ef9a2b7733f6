// The stand-in Ostrel cargo service: records registrations and shows its cargoes to the host.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "standin_cargo_service/cargo_questions.h"
#include "standin_cargo_service/registrations.h"
#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

namespace {

std::vector<void*> cargoes;  // as the questions take them
// Where each cargo stands in the list, so that a removal takes constant time however many live.
// A cargo registered twice (a module's fault) stands twice, as the checks must see it. A type of
// this file's own keeps the map's code out of the library's exported symbols.
struct Places {
  std::vector<std::size_t> at;
};
std::unordered_map<void*, Places> places;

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
  places[cargo].at.push_back(cargoes.size());
  cargoes.push_back(cargo);
}

#if defined(STANDIN_SERVICE_ADD_THROWS) || defined(STANDIN_SERVICE_SECOND_ADD_THROWS)
namespace {
// The refusal's own type: its code lives in this library, so whoever catches it must be done with
// it before the library goes. The journal shows when it is destroyed.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  Refusal(const Refusal&) = default;
  ~Refusal() override { standin::Record("", "the refusal is destroyed"); }
};
}  // namespace

void RefuseRegistration(void* cargo) {
  standin::Record("", "AddCustomCargo(" + standin::FormatPointer(cargo) + ") throws");
  throw Refusal("the cargo service refuses the registration");
}
#endif

void Unregister(void* cargo) {
  standin::Record("", "DeleteCustomCargo(" + standin::FormatPointer(cargo) + ")");
  const auto found = places.find(cargo);
  if (found == places.end()) return;
  std::vector<std::size_t> gone = std::move(found->second.at);
  places.erase(found);
  std::sort(gone.begin(), gone.end());
  // The last cargo moves into each freed place, so the rest keep their order only until a
  // removal: the service promises no order, and the questions go by index within one moment.
  // Freed places from the highest down, so that the cargo moved is never the one removed.
  for (auto place = gone.rbegin(); place != gone.rend(); ++place) {
    const std::size_t last = cargoes.size() - 1;
    if (*place != last) {
      void* const moved = cargoes[last];
      cargoes[*place] = moved;
      for (std::size_t& p : places.at(moved).at) {
        if (p == last) p = *place;
      }
    }
    cargoes.pop_back();
  }
}

}  // namespace standin_service
