// A vessel's road as the host saw it: released, first touchdown, at rest, landed, and every
// lift-off and landing after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simhost/physics/attitude.h"
#include "simhost/physics/planet.h"

namespace simhost {

// Steps count from 1; an event of step k happened in the step that ended at time k * h.
struct Moment {
  std::size_t step;
  double time;
};

// A change of the landed state: set down by the module, or let go by the host under thrust.
struct LandedChange {
  Moment at;
  bool landed;
  SurfacePosition where;  // where it was set down, or where it stood when it was let go
  double heading;         // rad
  Uprightness upright;    // of a landing, as the host judges it (see VesselSummary::upright)
};

struct Timeline {
  std::optional<Moment> touchdown;
  std::uint64_t touchdownPoints = 0;  // bit i: touchdown point i touched in that step
  // The first step after which the host saw the vessel on the ground, not held landed, at a
  // ground speed of at most AT_REST_SPEED, thrusting or not.
  std::optional<Moment> rest;
  double restSpeed = 0.0;
  std::optional<Moment> landed;
  // The step whose physics left a state that is not finite. The vessel keeps the state before it
  // and is neither stepped nor called again: its module never sees the broken state.
  std::optional<Moment> stopped;
  // Why, when it was not the physics: what the module handed the host that no vessel can be.
  std::string stoppedBecause;
  // Every change of the landed state in order, the first being the first landing. A vessel that
  // hops without end would fill memory: past MOST_KEPT_CHANGES the latest takes the last place
  // and the ones it replaces are counted.
  static constexpr std::size_t MOST_KEPT_CHANGES = 64;
  std::vector<LandedChange> changes;
  std::size_t changesLeftOut = 0;

  void Record(const LandedChange& change) {
    if (changes.size() < MOST_KEPT_CHANGES) {
      changes.push_back(change);
      return;
    }
    changes.back() = change;
    ++changesLeftOut;
  }
};

}  // namespace simhost
