// Creating a run's vessels through their module and deleting them.
#include "simhost/created_vessels.h"

#include "simhost/scenario.h"
#include "standin_host/host.h"

namespace simhost {

std::string CreatedVessels::Create(const Options& options, World& world) {
  // Vessels are numbered from 1 in their names, so a base name X gives X1, X2 and so on, while
  // ReleaseOf takes the zero-based index.
  for (int i = 1; i <= options.vessels; ++i) {
    const OBJHANDLE handle = standin::CreateVessel(options.name + std::to_string(i));
    VESSEL* vessel = module.ovcInit(handle, 1);
    // Recorded before the null test, so DeleteAll still removes the host vessel of a failed
    // creation, skipping ovcExit for it.
    created.push_back({handle, vessel});
    if (vessel == nullptr) {
      return "the module created no vessel for " + standin::VesselOf(handle).name;
    }
    auto* callbacks = static_cast<VESSEL2*>(vessel);
    callbacks->clbkSetClassCaps(nullptr);
    world.Add(handle, callbacks, ReleaseOf(options, static_cast<std::size_t>(i - 1)));
  }
  return {};
}

void CreatedVessels::DeleteAll() {
  for (const auto& [handle, vessel] : created) {
    if (vessel != nullptr) module.ovcExit(vessel);
    standin::DeleteVessel(handle);
  }
  // Cleared, so a second call deletes nothing twice.
  created.clear();
}

}  // namespace simhost
