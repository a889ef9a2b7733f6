// The stand-in host's vessels, known by handle and by name, and oapiGetVesselByName.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/oapi.h"
#include "standin_host/host.h"
#include "standin_host/recycled_nodes.h"

namespace standin {

namespace {

// Every lookup by handle, name or object takes the same time however many vessels there are:
// a simulation asks them for each vessel, and scans would make its cost grow as the square.
std::unordered_map<const HostVessel*, std::unique_ptr<HostVessel>> vessels;
// Looked up by the module's own text: a lookup makes no string of its own, so that it allocates
// nothing however long the name.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>()(name);
  }
};
// Vessels that share a name, in the order of their creation: the first is the one found.
std::unordered_map<std::string, std::vector<HostVessel*>, NameHash, std::equal_to<>> byName;
// Entered as each module object builds its VESSEL base, within the module's ovcInit: its nodes are
// recycled, so that a vessel created where one was deleted before allocates nothing of the host's.
NodePool objectNodes;
using ObjectEntry = std::pair<const VESSEL* const, HostVessel*>;
std::unordered_map<const VESSEL*, HostVessel*, std::hash<const VESSEL*>, std::equal_to<>,
                   RecycledNodes<ObjectEntry>>
    byObject{0, std::hash<const VESSEL*>(), std::equal_to<>(),
             RecycledNodes<ObjectEntry>(objectNodes)};
std::function<bool(std::string_view)> nameTakenRule;
// The handle oapiGetVesselByName gives for a name that only the rule takes.
HostVessel ruleVessel;

}  // namespace

OBJHANDLE CreateVessel(std::string name) {
  auto vessel = std::make_unique<HostVessel>();
  vessel->name = std::move(name);
  HostVessel* created = vessel.get();
  byName[created->name].push_back(created);
  vessels.emplace(created, std::move(vessel));
  return created;
}

void DeleteVessel(OBJHANDLE handle) {
  const auto found = vessels.find(static_cast<const HostVessel*>(handle));
  if (found == vessels.end()) return;
  HostVessel& vessel = *found->second;
  const auto named = byName.find(vessel.name);
  std::erase(named->second, &vessel);
  if (named->second.empty()) byName.erase(named);
  const auto object = byObject.find(vessel.object);
  if (object != byObject.end() && object->second == &vessel) byObject.erase(object);
  vessels.erase(found);
}

HostVessel& VesselOf(OBJHANDLE vessel) { return *static_cast<HostVessel*>(vessel); }

void AttachObject(HostVessel& vessel, const VESSEL* object) {
  vessel.object = object;
  byObject[object] = &vessel;
}

HostVessel& VesselOfObject(const VESSEL* object) {
  const auto found = byObject.find(object);
  if (found == byObject.end()) {
    std::fprintf(stderr, "stand-in host: a callback on an object it did not create\n");
    std::abort();
  }
  return *found->second;
}

void Reset() {
  vessels.clear();
  byName.clear();
  byObject.clear();
  nameTakenRule = nullptr;
  SetCallObserver(nullptr);
  ClearJournal();
  SetJournalEnabled(true);
}

void SetNameTakenRule(std::function<bool(std::string_view)> taken) {
  nameTakenRule = std::move(taken);
}

}  // namespace standin

OBJHANDLE oapiGetVesselByName(HostText name) {
  using namespace standin;
  if (JournalEnabled()) Record("", std::string("oapiGetVesselByName(") + name + ")");
  if (const auto found = byName.find(std::string_view(name)); found != byName.end()) {
    return found->second.front();
  }
  if (nameTakenRule && nameTakenRule(name)) return &ruleVessel;
  return nullptr;
}
