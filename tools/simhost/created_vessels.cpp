// Creating a run's vessels through their module and deleting them.
#include "simhost/created_vessels.h"

#include "simhost/setup/scenario.h"
#include "standin_host/host.h"

namespace simhost {

std::string CreatedVessels::Create(const Scenario& scenario, World& world) {
  for (const VesselGroup& group : scenario.groups) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(group.count); ++i) {
      const OBJHANDLE handle = standin::CreateVessel(group.NameOf(i));
      VESSEL* vessel = module.ovcInit(handle, 1);
      created.push_back({handle, vessel});
      if (vessel == nullptr) {
        return "the module created no vessel for " + standin::VesselOf(handle).name;
      }
      auto* callbacks = static_cast<VESSEL2*>(vessel);
      callbacks->clbkSetClassCaps(nullptr);
      world.Add(handle, callbacks, ReleaseOf(group, scenario.run.radius, i), group.fire);
    }
  }
  return {};
}

void CreatedVessels::DeleteAll() {
  for (const auto& [handle, vessel] : created) {
    if (vessel != nullptr) module.ovcExit(vessel);
    standin::DeleteVessel(handle);
  }
  created.clear();
}

}  // namespace simhost
