// A vessel's road as the host saw it: released, first touchdown, at rest, landed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/vessel_status.h"

namespace simhost {

// Steps count from 1; an event of step k happened in the step that ended at time k * h.
struct Moment {
  std::size_t step;
  double time;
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
  // The record the module handed over when it set the vessel down.
  VESSELSTATUS2 landingRecord{};
};

}  // namespace simhost
