// What the user reads on stdout: the run's setting, the cargo service's view, each vessel's
// timeline with the host's check of how it stands, and the host log.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "simhost/cargo_view.h"
#include "simhost/outputs/summary.h"

namespace simhost {

struct RunSetting {
  std::string module;  // path below the root
  std::string root;
  std::size_t vessels;
  double step, radius, gravity;
};

void PrintSetting(std::ostream& out, const RunSetting& setting);
void PrintCargoView(std::ostream& out, const CargoView& view);
void PrintTimeline(std::ostream& out, const World& world, std::size_t vessel);
void PrintHostLog(std::ostream& out, const std::vector<std::string>& lines);

}  // namespace simhost
