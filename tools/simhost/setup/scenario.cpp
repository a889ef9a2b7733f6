// The scenario's numbers in the world's units.
#include "simhost/setup/scenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "simhost/outputs/format.h"

namespace simhost {

namespace {

constexpr double RADIANS = std::numbers::pi / 180.0;

struct GroupRole {
  const char* name;
  THGROUP_TYPE type;
};

const GroupRole GROUP_ROLES[] = {
    {"pitchup", THGROUP_ATT_PITCHUP},
    {"pitchdown", THGROUP_ATT_PITCHDOWN},
    {"yawleft", THGROUP_ATT_YAWLEFT},
    {"yawright", THGROUP_ATT_YAWRIGHT},
    {"bankleft", THGROUP_ATT_BANKLEFT},
    {"bankright", THGROUP_ATT_BANKRIGHT},
    {"right", THGROUP_ATT_RIGHT},
    {"left", THGROUP_ATT_LEFT},
    {"up", THGROUP_ATT_UP},
    {"down", THGROUP_ATT_DOWN},
    {"forward", THGROUP_ATT_FORWARD},
    {"back", THGROUP_ATT_BACK},
};

// How far a quotient of a time and a step may be from a whole number and still count as it: the
// division's own rounding grows with the quotient, some 1e-16 of it, past a fixed 1e-9 from
// 10^7 steps on. Bounded, so that an infinite quotient stays one.
double StepRounding(double steps) {
  return 1e-9 + std::min(steps, static_cast<double>(MOST_STEPS)) * 1e-12;
}

double UncappedSteps(double time, double h) {
  const double steps = time / h;
  return std::max(0.0, std::ceil(steps - StepRounding(steps)));
}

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
double FastestSpeed(const VesselGroup& g, const RunSettings& run) {
  const double height = std::max(g.height, 0.0);
  const double fall = std::sqrt(2.0 * run.gravity * run.radius * (height / (run.radius + height)));
  return std::hypot(std::hypot(g.velocity.x(), g.velocity.y(), g.velocity.z()), fall);
}

// How a problem names the values it speaks of: one the command line gave as its option (--step),
// a scenario file's as its key (step), after the file's name, or the place of the table that holds
// it, whenever one of the file's values is named.
struct Naming {
  std::string where;                      // empty: every value is the command line's
  const std::vector<std::string>& given;  // the run's values the command line gave beside a file

  bool Option(const char* name) const {
    return where.empty() || std::find(given.begin(), given.end(), name) != given.end();
  }
  template <typename Build>
  std::string Say(std::initializer_list<const char*> names, Build build) const {
    const bool anyKey =
        std::any_of(names.begin(), names.end(), [&](const char* name) { return !Option(name); });
    const auto of = [this](const char* name) {
      return (Option(name) ? "--" : "") + std::string(name);
    };
    return (anyKey ? where + ": " : "") + build(of);
  }
};

// A value beyond a bound, with as many digits as show that it is beyond: 0.5000000000000001, not
// 0.5, beyond 0.5.
std::string Beyond(double value, double bound) {
  for (int digits = 3; digits < 17; ++digits) {
    const std::string text = fmt::format("{:.{}g}", value, digits);
    if (text != fmt::format("{:.{}g}", bound, digits)) return text;
  }
  return Shortest(value);
}

std::string RunProblem(const RunSettings& run, const Naming& n) {
  // The time after the landings counts only within the duration, so it needs no check of its own.
  if (UncappedSteps(run.duration, run.step) > static_cast<double>(MOST_STEPS)) {
    return n.Say({DURATION.name, STEP.name}, [&](auto of) {
      return of(DURATION.name) + " " + Shortest(run.duration) + " at " + of(STEP.name) + " " +
             Shortest(run.step) + " takes more than " + std::to_string(MOST_STEPS) + " steps";
    });
  }
  if (run.gravity * run.step > MOST_FALL_SPEED_A_STEP) {
    return n.Say({STEP.name, GRAVITY.name}, [&](auto of) {
      return of(STEP.name) + " " + Shortest(run.step) + " in a " + of(GRAVITY.name) + " of " +
             Shortest(run.gravity) + " m/s² lets gravity add " +
             Beyond(run.gravity * run.step, MOST_FALL_SPEED_A_STEP) +
             " m/s a step, more than the " + Shortest(MOST_FALL_SPEED_A_STEP) +
             " m/s at which the contact settles; take a smaller step";
    });
  }
  if (run.step > run.duration) {
    return n.Say({STEP.name, DURATION.name}, [&](auto of) {
      return of(STEP.name) + " " + Shortest(run.step) + " is longer than " + of(DURATION.name) +
             " " + Shortest(run.duration) + ": not one step would be simulated";
    });
  }
  return {};
}

std::string GroupProblem(const VesselGroup& g, const RunSettings& run, const Naming& n) {
  if (const double fastest = FastestSpeed(g, run); fastest * run.step > MOST_STEP_TRAVEL) {
    return n.Say({VELOCITY.name, HEIGHT.name, STEP.name}, [&](auto of) {
      return "released at " + of(VELOCITY.name) + " " + ShownTriple(g.velocity) + " from " +
             of(HEIGHT.name) + " " + Shortest(g.height) + ", a vessel reaches " +
             Beyond(fastest, MOST_STEP_TRAVEL / run.step) + " m/s, more than " +
             Shortest(MOST_STEP_TRAVEL) + " m in a " + of(STEP.name) + " of " + Shortest(run.step) +
             " s; take a smaller step";
    });
  }
  const double spin = std::hypot(g.spin.x(), g.spin.y(), g.spin.z()) * RADIANS;
  if (spin * run.step > MOST_STEP_TURN) {
    return n.Say({SPIN.name, STEP.name}, [&](auto of) {
      return of(SPIN.name) + " " + ShownTriple(g.spin) + " turns a vessel " +
             Beyond(spin * run.step, MOST_STEP_TURN) + " rad in a " + of(STEP.name) + " of " +
             Shortest(run.step) + " s, more than " + Shortest(MOST_STEP_TURN) +
             "; take a smaller step";
    });
  }
  if (g.height <= -run.radius) {
    return n.Say({HEIGHT.name, RADIUS.name}, [&](auto of) {
      return of(HEIGHT.name) + " " + Shortest(g.height) +
             " lies at or below the centre of a planet of " + of(RADIUS.name) + " " +
             Shortest(run.radius) + " m";
    });
  }
  if (FleetReach(g.count) > WIDEST_FLEET * run.radius) {
    // The count is --vessels on the command line and count in a file: the place says which.
    return n.Say({"count", RADIUS.name}, [&](auto of) {
      return std::to_string(g.count) + " vessels do not fit " + Shortest(VESSEL_SPACING) +
             " m apart on a planet of " + of(RADIUS.name) + " " + Shortest(run.radius) + " m";
    });
  }
  return {};
}

}  // namespace

std::string VesselGroup::NameOf(std::size_t index) const {
  return numbered ? name + std::to_string(index + 1) : name;
}

std::size_t Scenario::VesselCount() const {
  std::size_t count = 0;
  for (const VesselGroup& g : groups) count += static_cast<std::size_t>(g.count);
  return count;
}

std::optional<THGROUP_TYPE> GroupNamed(std::string_view name) {
  for (const GroupRole& r : GROUP_ROLES) {
    if (name == r.name) return r.type;
  }
  return std::nullopt;
}

const char* GroupName(THGROUP_TYPE group) {
  for (const GroupRole& r : GROUP_ROLES) {
    if (r.type == group) return r.name;
  }
  return "?";
}

std::string GroupNames() {
  std::string names;
  for (const GroupRole& r : GROUP_ROLES) names += std::string(names.empty() ? "" : ", ") + r.name;
  return names;
}

std::string ShownTriple(const Eigen::Vector3d& v) {
  return Shortest(v.x()) + "," + Shortest(v.y()) + "," + Shortest(v.z());
}

std::string ScenarioProblem(const Scenario& s) {
  if (std::string problem = RunProblem(s.run, {s.file, s.runGiven}); !problem.empty()) {
    return problem;
  }
  for (const VesselGroup& g : s.groups) {
    if (std::string problem = GroupProblem(g, s.run, {g.origin, s.runGiven}); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

Planet PlanetOf(const RunSettings& run) { return {run.radius, run.gravity}; }

// Each vessel lies as far from the first and in the direction its place in the grid says: along
// the great circle that leaves the first vessel in that direction. Unlike steps of latitude and
// longitude, this keeps the spacing at the poles and never runs past them.
Release ReleaseOf(const VesselGroup& g, double radius, std::size_t index) {
  const std::size_t length = RowLength(g.count);
  const double east = static_cast<double>(index % length) * VESSEL_SPACING;
  const double north = static_cast<double>(index / length) * VESSEL_SPACING;
  Release r;
  r.longitude = g.longitude * RADIANS;
  r.latitude = g.latitude * RADIANS;
  if (index > 0) {
    const SurfaceFrame first = SurfaceFrameAt(r.longitude, r.latitude);
    const double distance = std::hypot(east, north);
    const double angle = distance / radius;
    const Eigen::Vector3d toward = (east * first.east + north * first.north) / distance;
    const Eigen::Vector3d vertical = std::cos(angle) * first.vertical + std::sin(angle) * toward;
    const SurfacePosition there = SurfacePositionOf(Planet{1.0, 0.0}, vertical);
    r.longitude = there.longitude;
    r.latitude = there.latitude;
  }
  r.height = g.height;
  r.heading = (g.heading + static_cast<double>(index) * g.headingStep) * RADIANS;
  r.pitch = g.pitch * RADIANS;
  r.bank = g.bank * RADIANS;
  r.velocity = g.velocity;
  r.spin = g.spin * RADIANS;
  return r;
}

std::size_t StepsWithin(double time, double h) {
  const double steps = time / h;
  const double whole = std::max(0.0, std::floor(steps + StepRounding(steps)));
  return static_cast<std::size_t>(std::min(whole, static_cast<double>(MOST_STEPS)));
}

std::size_t StepsToCover(double time, double h) {
  return static_cast<std::size_t>(
      std::min(UncappedSteps(time, h), static_cast<double>(MOST_STEPS)));
}

double LastBurnEnd(const Scenario& scenario) {
  double last = 0.0;
  for (const VesselGroup& g : scenario.groups) {
    // A burn that no step fires in, shorter than a step or between two steps' starts, leaves
    // nothing to wait for.
    for (const FireCommand& f : g.fire) {
      if (FirstStepFiring(f, scenario.run.step)) last = std::max(last, f.end);
    }
  }
  return last;
}

}  // namespace simhost
