// The vessels a module creates for a run, from their names to their deletion.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "simhost/module_file.h"
#include "simhost/setup/scenario.h"
#include "simhost/world.h"
#include "standin_host/host_vessel.h"

namespace simhost {

// Why a planet of that radius cannot hold the vessel as its module set it up; empty when it can.
// The contact takes the ground under a vessel for nearly level: a planet about as small as the
// vessel has ground on every side of it, and gravity that grows without bound at its centre.
std::string PlanetProblem(double radius, const standin::HostVessel& vessel);

// The vessels a module created, deleted in the order of creation, each forgotten by the host once
// its module is done with it; whatever way the run ends, before the module is unloaded.
class CreatedVessels {
 public:
  explicit CreatedVessels(const VesselModule& vesselModule) : module(vesselModule) {}
  ~CreatedVessels() { DeleteAll(); }
  CreatedVessels(const CreatedVessels&) = delete;
  CreatedVessels& operator=(const CreatedVessels&) = delete;

  // The vessels of the scenario, group after group, released into the world. Each is known by
  // its name before its module creates it, and set up before the next. One line naming the
  // problem when the module creates no vessel for a name or the planet cannot hold a vessel;
  // empty when all were created.
  std::string Create(const Scenario& scenario, World& world);

  void DeleteAll();

 private:
  const VesselModule& module;
  std::vector<std::pair<OBJHANDLE, VESSEL*>> created;
};

}  // namespace simhost
