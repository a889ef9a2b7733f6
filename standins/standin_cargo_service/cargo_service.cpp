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
#include "standin_host/recycled_nodes.h"

namespace {

std::vector<void*> cargoes;  // as the questions take them
// The pool before the map that takes its nodes from it, so that it outlives the map.
standin::NodePool placeNodes;
// Where each cargo stands in the list, so that a removal takes constant time however many live.
// A cargo registered twice (a module's fault) stands twice, as the checks must see it. The nodes
// are recycled: a registration allocates nothing once as many cargoes have stood at once before,
// so the module's heap figures and allocation counts stay its own. The allocator, a type of the
// stand-ins' own, also keeps the map's code out of the library's exported symbols.
using Place = std::pair<void* const, std::size_t>;
std::unordered_multimap<void*, std::size_t, std::hash<void*>, std::equal_to<>,
                        standin::RecycledNodes<Place>>
    places{0, std::hash<void*>(), std::equal_to<>(), standin::RecycledNodes<Place>(placeNodes)};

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
  // The journal's line only when it is kept: building it would allocate on every registration.
  if (standin::JournalEnabled()) {
    standin::Record("", "AddCustomCargo(" + standin::FormatPointer(cargo) + ")");
  }
  places.emplace(cargo, cargoes.size());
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
#if defined(STANDIN_SERVICE_REFUSAL_WORDS_THROW)
  // In the Microsoft ABI what() may throw; this one throws an object of this library's own.
  struct Speechless {
    ~Speechless() { standin::Record("", "the refusal's words are destroyed"); }
  };
  const char* what() const override {
    standin::Record("", "the refusal's words throw");
    throw Speechless();
  }
#endif
};
}  // namespace

void RefuseRegistration(void* cargo) {
  standin::Record("", "AddCustomCargo(" + standin::FormatPointer(cargo) + ") throws");
  throw Refusal("the cargo service refuses the registration");
}
#endif

void Unregister(void* cargo) {
  if (standin::JournalEnabled()) {
    standin::Record("", "DeleteCustomCargo(" + standin::FormatPointer(cargo) + ")");
  }
  // The last cargo moves into each freed place, so the rest keep their order only until a
  // removal: the service promises no order, and the questions go by index within one moment.
  // Freed places from the highest down, so that the cargo moved is never the one removed.
  for (;;) {
    const auto [first, end] = places.equal_range(cargo);
    if (first == end) return;
    const auto highest = std::max_element(
        first, end, [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::size_t place = highest->second;
    places.erase(highest);
    const std::size_t last = cargoes.size() - 1;
    if (place != last) {
      void* const moved = cargoes[last];
      cargoes[place] = moved;
      const auto [movedFirst, movedEnd] = places.equal_range(moved);
      for (auto p = movedFirst; p != movedEnd; ++p) {
        if (p->second == last) p->second = place;
      }
    }
    cargoes.pop_back();
  }
}

}  // namespace standin_service
