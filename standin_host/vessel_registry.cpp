// The stand-in host's vessels, known by handle and by name, and oapiGetVesselByName.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/oapi.h"
#include "standin_host/host.h"

namespace standin {

namespace {

// Each vessel is on the heap, so its address, which is its OBJHANDLE, stays put as the vector
// grows or others are erased.
std::vector<std::unique_ptr<HostVessel>> vessels;
std::function<bool(std::string_view)> nameTakenRule;
// The handle oapiGetVesselByName gives for a name that only the rule takes.
HostVessel ruleVessel;

}  // namespace

// A name already in use is accepted; oapiGetVesselByName then finds the earliest of those vessels.
OBJHANDLE CreateVessel(std::string name) {
  vessels.push_back(std::make_unique<HostVessel>());
  vessels.back()->name = std::move(name);
  return vessels.back().get();
}

// An unknown handle erases nothing; an erased vessel is destroyed, so its handle must not be used
// again.
void DeleteVessel(OBJHANDLE vessel) {
  std::erase_if(vessels, [vessel](const auto& v) { return v.get() == vessel; });
}

// The handle is cast straight back, so it must come from CreateVessel and still be live, or be the
// rule's handle.
HostVessel& VesselOf(OBJHANDLE vessel) { return *static_cast<HostVessel*>(vessel); }

// A linear search over the objects that AttachObject recorded.
HostVessel& VesselOfObject(const VESSEL* object) {
  const auto found = std::find_if(vessels.begin(), vessels.end(),
                                  [object](const auto& v) { return v->object == object; });
  if (found == vessels.end()) {
    std::fprintf(stderr, "stand-in host: a callback on an object it did not create\n");
    std::abort();
  }
  return **found;
}

void Reset() {
  vessels.clear();
  nameTakenRule = nullptr;
  SetCallObserver(nullptr);
  ClearJournal();
  // After a Reset the journal records again.
  SetJournalEnabled(true);
}

void SetNameTakenRule(std::function<bool(std::string_view)> taken) {
  nameTakenRule = std::move(taken);
}

}  // namespace standin

// The query is journalled first. Real vessels win over the rule, and every name only the rule
// takes gets the same handle.
OBJHANDLE oapiGetVesselByName(const char* name) {
  using namespace standin;
  Record("", std::string("oapiGetVesselByName(") + name + ")");
  const auto found = std::find_if(vessels.begin(), vessels.end(),
                                  [name](const auto& v) { return v->name == name; });
  if (found != vessels.end()) return found->get();
  if (nameTakenRule && nameTakenRule(name)) return &ruleVessel;
  return nullptr;
}
