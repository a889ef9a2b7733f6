// Creating a run's vessels through their module and deleting them.
#include "simhost/created_vessels.h"

#include <fmt/format.h>

#include "simhost/outputs/format.h"
#include "simhost/physics/contact.h"
#include "simhost/setup/scenario.h"
#include "standin_host/host.h"

namespace simhost {

// The touchdown points' reach times LEAST_RADIUS_PER_REACH is the least radius. For example,
// points reaching 4 m need a radius of at least 4 × LEAST_RADIUS_PER_REACH.
std::string PlanetProblem(double radius, const standin::HostVessel& vessel) {
  const double reach = physics::Reach(vessel.config.touchdownPoints);
  if (radius >= LEAST_RADIUS_PER_REACH * reach) return {};
  return "a planet of radius " + Shortest(radius) + " m cannot hold " + vessel.name +
         ", whose touchdown points reach " + fmt::format("{:.3g}", reach) +
         " m from its origin: the radius must be at least " + Shortest(LEAST_RADIUS_PER_REACH) +
         " times that";
}

// Each handle is recorded before its vessel is checked. On the first problem, the vessels created
// so far stay recorded for DeleteAll.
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
      // The class caps must be set before PlanetProblem reads the touchdown points they declare.
      callbacks->clbkSetClassCaps(nullptr);
      if (std::string problem = PlanetProblem(scenario.run.radius, standin::VesselOf(handle));
          !problem.empty()) {
        return problem;
      }
      world.Add(handle, callbacks, ReleaseOf(group, scenario.run.radius, i), group.fire);
    }
  }
  return {};
}

// ovcExit runs only for vessels the module returned, while the host deletes every handle. Clearing
// the list makes a later call from the destructor do nothing.
void CreatedVessels::DeleteAll() {
  for (const auto& [handle, vessel] : created) {
    if (vessel != nullptr) module.ovcExit(vessel);
    standin::DeleteVessel(handle);
  }
  created.clear();
}

}  // namespace simhost
