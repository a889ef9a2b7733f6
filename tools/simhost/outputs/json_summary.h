// The run's summary for programs, as JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "simhost/cargo_view.h"
#include "simhost/outputs/summary.h"

namespace simhost {

struct RunSummary {
  std::string module;
  double step;
  std::size_t steps;
  double time;
  std::vector<VesselSummary> vessels;
  CargoView cargo;
  std::vector<std::string> hostLog;
};

// Angles in radians, times in seconds, heights in metres; a moment that did not come is null, and
// so is any number that is not finite.
void WriteJson(std::ostream& out, const RunSummary& summary);

}  // namespace simhost
