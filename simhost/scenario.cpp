// The scenario's numbers in the world's units.
#include "simhost/scenario.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simhost/format.h"

namespace simhost {

namespace {

constexpr double RADIANS = std::numbers::pi / 180.0;

double UncappedSteps(double time, double h) { return std::max(0.0, std::ceil(time / h - 1e-9)); }

// The grid's columns per row: as many as its rows, or one fewer.
std::size_t RowLength(int vessels) {
  const auto n = static_cast<std::size_t>(std::max(vessels, 1));
  std::size_t length = static_cast<std::size_t>(std::sqrt(static_cast<double>(n)));
  while (length * length < n) ++length;
  return length;
}

// Ground distance from the first vessel to the one farthest from it, m.
double FleetReach(int vessels) {
  const std::size_t length = RowLength(vessels);
  const std::size_t rows = (static_cast<std::size_t>(vessels) + length - 1) / length;
  return VESSEL_SPACING *
         std::hypot(static_cast<double>(length - 1), static_cast<double>(rows - 1));
}

// The fastest a vessel moves before the ground stops it: its release speed and what the fall
// from its release height adds, by the energy of inverse-square gravity.
double FastestSpeed(const Options& o) {
  const double height = std::max(o.height, 0.0);
  const double fall = std::sqrt(2.0 * o.gravity * o.radius * (height / (o.radius + height)));
  return std::hypot(std::hypot(o.velocity.x(), o.velocity.y(), o.velocity.z()), fall);
}

}  // namespace

std::string ScenarioProblem(const Options& o) {
  // The time after the landings counts only within the duration, so it needs no check of its own.
  if (UncappedSteps(o.duration, o.step) > static_cast<double>(MOST_STEPS)) {
    return "--duration " + Shortest(o.duration) + " at --step " + Shortest(o.step) +
           " takes more than " + std::to_string(MOST_STEPS) + " steps";
  }
  if (o.step > o.duration) {
    return "--step " + Shortest(o.step) + " is longer than --duration " + Shortest(o.duration) +
           ": not one step would be simulated";
  }
  if (const double fastest = FastestSpeed(o); fastest * o.step > MOST_STEP_TRAVEL) {
    return "released at --velocity " + ShownTriple(o.velocity) + " from --height " +
           Shortest(o.height) + ", a vessel reaches " + Printf("%.3g", fastest) +
           " m/s, more than " + Shortest(MOST_STEP_TRAVEL) + " m in a --step of " +
           Shortest(o.step) + " s; take a smaller step";
  }
  const double spin = std::hypot(o.spin.x(), o.spin.y(), o.spin.z()) * RADIANS;
  if (spin * o.step > MOST_STEP_TURN) {
    return "--spin " + ShownTriple(o.spin) + " turns a vessel " + Printf("%.3g", spin * o.step) +
           " rad in a --step of " + Shortest(o.step) + " s, more than " + Shortest(MOST_STEP_TURN) +
           "; take a smaller step";
  }
  if (o.height <= -o.radius) {
    return "--height " + Shortest(o.height) +
           " lies at or below the centre of a planet of radius " + Shortest(o.radius) + " m";
  }
  if (FleetReach(o.vessels) > WIDEST_FLEET * o.radius) {
    return std::to_string(o.vessels) + " vessels do not fit " + Shortest(VESSEL_SPACING) +
           " m apart on a planet of radius " + Shortest(o.radius) + " m";
  }
  return {};
}

Planet PlanetOf(const Options& o) { return {o.radius, o.gravity}; }

// Each vessel lies as far from the first and in the direction its place in the grid says: along
// the great circle that leaves the first vessel in that direction. Unlike steps of latitude and
// longitude, this keeps the spacing at the poles and never runs past them.
Release ReleaseOf(const Options& o, std::size_t index) {
  const std::size_t length = RowLength(o.vessels);
  const double east = static_cast<double>(index % length) * VESSEL_SPACING;
  const double north = static_cast<double>(index / length) * VESSEL_SPACING;
  Release r;
  r.longitude = o.longitude * RADIANS;
  r.latitude = o.latitude * RADIANS;
  if (index > 0) {
    const SurfaceFrame first = SurfaceFrameAt(r.longitude, r.latitude);
    const double distance = std::hypot(east, north);
    const double angle = distance / o.radius;
    const Eigen::Vector3d toward = (east * first.east + north * first.north) / distance;
    const Eigen::Vector3d vertical = std::cos(angle) * first.vertical + std::sin(angle) * toward;
    const SurfacePosition there = SurfacePositionOf(Planet{1.0, 0.0}, vertical);
    r.longitude = there.longitude;
    r.latitude = there.latitude;
  }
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
  return static_cast<std::size_t>(
      std::min(UncappedSteps(time, h), static_cast<double>(MOST_STEPS)));
}

}  // namespace simhost
