// The scenario's numbers in the world's units.
#include "simhost/scenario.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace simhost {

namespace {

constexpr double RADIANS = std::numbers::pi / 180.0;

}  // namespace

Planet PlanetOf(const Options& o) { return {o.radius, o.gravity}; }

Release ReleaseOf(const Options& o, std::size_t index) {
  const double latitude = o.latitude * RADIANS;
  const double column = static_cast<double>(index % ROW_LENGTH);
  const double row = static_cast<double>(index / ROW_LENGTH);
  const double apart = VESSEL_SPACING / o.radius;
  Release r;
  // Spaced along the parallel by ground distance, which the parallel's shrinking would otherwise
  // close up near a pole.
  r.longitude = o.longitude * RADIANS + column * apart / std::max(std::cos(latitude), 0.01);
  r.latitude = latitude + row * apart;
  r.height = o.height;
  r.heading = (o.heading + static_cast<double>(index) * o.headingStep) * RADIANS;
  r.pitch = o.pitch * RADIANS;
  r.bank = o.bank * RADIANS;
  r.velocity = o.velocity;
  r.spin = o.spin * RADIANS;
  return r;
}

std::vector<FireCommand> FireCommandsOf(const Options& o) {
  std::vector<FireCommand> commands;
  for (const FireOption& f : o.fire) commands.push_back({f.group, f.start, f.end, f.level});
  return commands;
}

std::size_t StepsToCover(double time, double h) {
  return static_cast<std::size_t>(std::max(0.0, std::ceil(time / h - 1e-9)));
}

}  // namespace simhost
