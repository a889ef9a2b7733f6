// HostVessel, the stand-in host's record of one vessel: what the module declared, what the host
// answers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "host/vessel_status.h"

class VESSEL;

namespace standin {

struct Attachment {
  bool toParent;
  VECTOR3 pos, dir, rot;
  std::string id;
  bool loose;
};

struct Tank {
  double maxMass, mass, efficiency;
};

struct Thruster {
  VECTOR3 pos, dir;
  double maxThrust;
  PROPELLANT_HANDLE tank;
  double isp, ispRef, pRef;
  double level = 0.0;  // set by whoever drives the host
};

struct ThrusterGroup {
  std::vector<THRUSTER_HANDLE> thrusters;
  THGROUP_TYPE type;
};

// What the module declared through its class set-up. The deques keep the addresses that serve
// as handles stable while the module creates more.
struct VesselConfig {
  double size = 0.0;
  double emptyMass = 0.0;
  VECTOR3 pmi{};
  VECTOR3 crossSections{};
  std::vector<TOUCHDOWNVTX> touchdownPoints;
  // Counts the times the points were set, so that what is worked out from them can be kept.
  std::uint64_t touchdownRevision = 0;
  std::deque<Attachment> attachments;
  std::deque<Tank> tanks;
  std::deque<Thruster> thrusters;
  std::deque<ThrusterGroup> groups;
  std::vector<std::string> meshes;
};

// What the host answers the module's queries with, set by a test or by the simulation.
struct HostAnswers {
  bool groundContact = false;
  std::uint32_t flightStatus = 0;
  double groundspeed = 0.0;
  bool thrusting = false;
  VECTOR3 thrustVector{};
};

struct HostVessel {
  std::string name;
  // The module's object for this vessel, once it has constructed its VESSEL base.
  const VESSEL* object = nullptr;
  VesselConfig config;
  HostAnswers answers;
  // What GetStatusEx hands out; DefSetStateEx replaces it.
  VESSELSTATUS2 status{};
  // Whether GetStatusEx fills every byte of the record or only the fields it names.
  bool fillsWholeStatus = true;
  // Every record the module handed to DefSetStateEx, in order.
  std::vector<VESSELSTATUS2> appliedStates;
};

}  // namespace standin
