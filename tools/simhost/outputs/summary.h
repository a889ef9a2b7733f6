// What a run comes to for each vessel: its timeline, where and how it stands, and the host's own
// check that it stands upright.
#pragma once

#include <string>
#include <vector>

#include "simhost/physics/attitude.h"
#include "simhost/world.h"

namespace simhost {

// A burn of the schedule that was not flown whole: the run's duration ended first, or no step
// starts within it (a step fires at the levels in force at its start).
struct BurnShortfall {
  enum Kind { CUT_SHORT, NOT_RUN, NO_STEP } kind;
  FireCommand burn;
};

struct VesselSummary {
  std::string name;
  Timeline timeline;
  bool landed;
  // A landed vessel's are the landing record's: its orientation angles, its height and the surface
  // position and heading where the host holds it. Otherwise they are of the body at the end.
  VECTOR3 arot;
  double height;
  double longitude, latitude, heading;
  // Between the up axis and the local vertical, and between the forward axis and the heading. A
  // landed vessel's are measured at the surface position and heading where the host last
  // reported it before its landing record took over.
  Uprightness upright;
  // None for a stopped vessel, whose schedule ended with it.
  std::vector<BurnShortfall> burnsNotFlown;
};

VesselSummary Summarise(const World& world, std::size_t vessel);

}  // namespace simhost
