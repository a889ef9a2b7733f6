// The bounds every value of a run must keep, whether the command line or a scenario file gives
// it: one set of checks, worded by whoever reports the problem.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace simhost {

// Beyond these a run would not end in a lifetime or the planet's arithmetic would overflow.
inline constexpr int MOST_VESSELS = 100000;
inline constexpr double MOST_RADIUS = 1e9;      // m
inline constexpr double MOST_GRAVITY = 1e4;     // m/s²
inline constexpr double HIGHEST_RELEASE = 1e7;  // m
// The contact holds only steps that are short beside how fast gravity and the vessel's turning
// act. Measured over gravities from 0.2 to 10000 m/s², upright, tilted, nose up, on its side and
// capsized: every step at which gravity adds at most 0.5 m/s settled, and the first that did not
// came at 0.101 s in 9.81 m/s² (0.99 m/s a step) and 0.05 s in 20 m/s². Over random releases,
// spins and planets the contact added energy from 0.02 s on, where a step's turn carries the
// touchdown points off the lines the implicit step follows; at 0.01 s it added none.
inline constexpr double LONGEST_STEP = 0.01;           // s
inline constexpr double MOST_FALL_SPEED_A_STEP = 0.5;  // m/s, gravity * step
// In one step a vessel moves at most this far, or a touchdown point could go from above the
// ground to deeper than a lander's legs are long before the contact saw it.
inline constexpr double MOST_STEP_TRAVEL = 1.0;  // m
// A planet's radius is at least this many times the reach of a vessel's touchdown points, so that
// the ground under a vessel is nearly level across it.
inline constexpr double LEAST_RADIUS_PER_REACH = 100.0;

// The range a number must lie in; an infinite bound is no bound. No range holds a number that is
// not finite.
struct Range {
  double least = -INFINITY;
  bool leastAllowed = true;
  double most = INFINITY;
  bool whole = false;  // only whole numbers

  bool Holds(double x) const {
    return std::isfinite(x) && (leastAllowed ? x >= least : x > least) && x <= most &&
           (!whole || x == std::floor(x));
  }
  // "a number from 0 to 1", "a whole number from 1 to 100000", "a number above 0", ...
  std::string Said() const;
};

inline constexpr Range ANY_NUMBER{};
inline constexpr Range RADIUS_RANGE{1.0, true, MOST_RADIUS};
inline constexpr Range GRAVITY_RANGE{0.0, true, MOST_GRAVITY};
inline constexpr Range POSITIVE{0.0, false};
inline constexpr Range STEP_RANGE{0.0, false, LONGEST_STEP};
inline constexpr Range NOT_NEGATIVE{0.0, true};
inline constexpr Range LATITUDE_RANGE{-90.0, true, 90.0};
inline constexpr Range LONGITUDE_RANGE{-180.0, true, 180.0};
inline constexpr Range HEIGHT_RANGE{-INFINITY, true, HIGHEST_RELEASE};
inline constexpr Range HEADING_STEP_RANGE{-360.0, true, 360.0};
inline constexpr Range VESSEL_COUNT{1.0, true, MOST_VESSELS, true};
inline constexpr Range FIRE_LEVEL{0.0, true, 1.0};

// A thruster schedule's times: from a start no earlier than the release to an end no earlier than
// the start, both finite.
inline bool FireTimesHold(double start, double end) {
  return NOT_NEGATIVE.Holds(start) && std::isfinite(end) && end >= start;
}

// What is wrong with a vessel's name, "needs valid UTF-8 text, and byte 4 of it is not" say;
// empty when it will do. Names go into the trace, the plot and the summary, which readers take as
// UTF-8, to the module as C strings, which end at a NUL, and to the terminal in the report.
std::string NameProblem(std::string_view name);

}  // namespace simhost
