// simhost's scenario: where the vessels of a run are let go, and the options that cannot make a
// run together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simhost/physics/planet.h"
#include "simhost/setup/scenario.h"

namespace {

using namespace simhost;

constexpr double DEG = std::numbers::pi / 180.0;

struct FleetCase {
  double longitude, latitude;  // degrees
  int vessels;
  double radius;  // m
  const char* why;
};

// However many vessels and wherever the first stands, each stands a spacing from its nearest
// neighbour and no closer to any other, on the surface.
TEST(Scenario, VesselsStandASpacingApartAnywhereOnThePlanet) {
  const FleetCase cases[] = {
      {0.0, 90.0, 3, 6371000.0, "at the north pole"},
      {45.0, -90.0, 9, 6371000.0, "at the south pole"},
      {10.0, 89.999, 200, 6371000.0, "a grid across the pole"},
      {-80.6, 28.5, 1000, 6371000.0, "a thousand at the default place"},
      {179.99, -0.5, 64, 6371000.0, "across the date line"},
      {30.0, 70.0, 36, 100000.0, "on a small planet"},
  };
  for (const FleetCase& c : cases) {
    SCOPED_TRACE(c.why);
    VesselGroup group;
    group.longitude = c.longitude;
    group.latitude = c.latitude;
    group.count = c.vessels;
    RunSettings run;
    run.radius = c.radius;
    ASSERT_EQ(ScenarioProblem({run, {group}, "", {}}), "");
    const Planet planet{c.radius, 9.81};
    std::vector<Eigen::Vector3d> places;
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.vessels); ++i) {
      const Release r = ReleaseOf(group, c.radius, i);
      ASSERT_TRUE(std::isfinite(r.longitude) && std::abs(r.latitude) <= std::numbers::pi / 2);
      places.push_back(PositionAt(planet, r.longitude, r.latitude, 0.0));
    }
    const Release first = ReleaseOf(group, c.radius, 0);
    EXPECT_EQ(first.longitude, c.longitude * DEG);
    EXPECT_EQ(first.latitude, c.latitude * DEG);
    for (std::size_t i = 0; i < places.size(); ++i) {
      double nearest = INFINITY;
      for (std::size_t j = 0; j < places.size(); ++j) {
        if (j != i) nearest = std::min(nearest, (places[i] - places[j]).norm());
      }
      if (places.size() > 1) {
        EXPECT_GT(nearest, 0.995 * VESSEL_SPACING) << "vessel " << i;
        EXPECT_LT(nearest, 1.005 * VESSEL_SPACING) << "vessel " << i;
      }
    }
  }
}

// The scenario's problem holds the expected words; none is expected for empty words.
void ExpectProblem(const Scenario& scenario, const char* expected) {
  const std::string problem = ScenarioProblem(scenario);
  if (*expected == '\0') {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(expected), std::string::npos) << problem;
  }
}

struct ProblemCase {
  double radius, height, step, duration, linger;
  int vessels;
  const char* problem;  // part of the line; empty for none
};

TEST(Scenario, OptionsThatCannotMakeARunTogetherAreNamed) {
  const ProblemCase cases[] = {
      {6371000.0, 3.0, 0.001, 30.0, 1.0, 100000, ""},
      {6371000.0, 3.0, 0.001, 1e5, 1.0, 1, ""},
      {6371000.0, 3.0, 0.001, 1e5 + 1, 1.0, 1, "--duration 100001 at --step 0.001 takes more"},
      {6371000.0, 3.0, 1e-300, 1.0, 1.0, 1, "--duration 1 at --step 1e-300 takes more"},
      {6371000.0, 3.0, 0.001, 1e300, 1.0, 1, "--duration 1e+300 at --step 0.001 takes more"},
      {6371000.0, 3.0, 0.001, 30.0, 1e19, 1, ""},  // the run stops at the duration all the same
      {6371000.0, -6371000.0, 0.001, 30.0, 1.0, 1, "--height -6371000 lies at or below the centre"},
      {20000.0, 3.0, 0.001, 30.0, 1.0, 4, ""},
      {20000.0, 3.0, 0.001, 30.0, 1.0, 5, "5 vessels do not fit 1000 m apart"},
      {1000.0, 3.0, 0.001, 30.0, 1.0, 1, ""},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.problem);
    Scenario scenario{{c.radius, 9.81, c.step, c.duration, c.linger}, {VesselGroup{}}, "", {}};
    scenario.groups[0].height = c.height;
    scenario.groups[0].count = c.vessels;
    ExpectProblem(scenario, c.problem);
  }
  // Whatever the options, the steps are counted without overflow.
  EXPECT_EQ(StepsToCover(1e300, 1e-300), MOST_STEPS);
}

// A run takes the steps that end within its duration, never one more: a time that is a whole
// number of steps but for rounding counts as that number.
TEST(Scenario, ARunTakesTheStepsThatEndWithinItsDuration) {
  struct Case {
    double duration, step;
    std::size_t steps;
  } const cases[] = {
      {0.25, 0.1, 2},
      {0.3, 0.1, 3},
      {30.0, 0.103, 291},
      {30.0, 0.001, 30000},
      {1.0, 0.001, 1000},
      {0.001, 0.001, 1},
      {1e300, 1e-300, MOST_STEPS},
      // 16,799,999.999999996 by the division: past 10^7 steps its rounding outgrows 1e-9.
      {0.0168, 1e-9, 16800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.step));
    const std::size_t steps = StepsWithin(c.duration, c.step);
    EXPECT_EQ(steps, c.steps);
    if (steps < MOST_STEPS) {
      EXPECT_LE(static_cast<double>(steps) * c.step, c.duration * (1 + 1e-9));
    }
  }
}

struct StepBoundCase {
  Eigen::Vector3d velocity;  // m/s
  Eigen::Vector3d spin;      // deg/s
  double height, step, duration;
  const char* problem;  // part of the line; empty for none
};

// What one step must follow: the run's length, the distance a vessel covers and the angle it
// turns, the fall from its release height included.
TEST(Scenario, AStepIsRefusedWhereTheIntegratorCannotFollowTheRun) {
  const double fall1000 = std::sqrt(2 * 9.81 * 6371000.0 * 1000.0 / 6372000.0);  // m/s
  const double mostSpin = MOST_STEP_TURN / 0.001 * 180.0 / std::numbers::pi;     // deg/s
  const StepBoundCase cases[] = {
      {{3, 5, 0}, {-10, 40, 0}, 3.0, 0.001, 30.0, ""},
      {{0, 0, 0}, {0, 0, 0}, 0.0, 0.05, 0.05, ""},
      {{0, 0, 0}, {0, 0, 0}, 0.0, 0.0500001, 0.05, "--step 0.0500001 is longer than --duration"},
      {{0, 0, 0}, {0, 0, 0}, 0.0, 0.0511, 30.0, "--step 0.0511 in a --gravity of 9.81 m/s²"},
      {{0, 0, 999.99}, {0, 0, 0}, 0.0, 0.001, 30.0, ""},
      {{0, 0, -1000.01}, {0, 0, 0}, 0.0, 0.001, 30.0, "reaches 1000.01 m/s, more than 1 m"},
      {{0, 0, 0}, {0, 0, 0}, 1000.0, 0.99 / fall1000, 30.0, ""},
      {{0, 0, 0}, {0, 0, 0}, 1000.0, 1.01 / fall1000, 30.0, "from --height 1000"},
      {{1000, 0, 0}, {0, 0, 0}, -5.0, 0.00099, 30.0, ""},
      {{0, 0, 0}, {0, 0.99 * mostSpin, 0}, 3.0, 0.001, 30.0, ""},
      {{0, 0, 0}, {1.01 * mostSpin, 0, 0}, 3.0, 0.001, 30.0, "rad in a --step of 0.001 s"},
  };
  for (const StepBoundCase& c : cases) {
    SCOPED_TRACE(c.problem);
    Scenario scenario;
    scenario.run.step = c.step;
    scenario.run.duration = c.duration;
    VesselGroup& group = scenario.groups.emplace_back();
    group.velocity = c.velocity;
    group.spin = c.spin;
    group.height = c.height;
    ExpectProblem(scenario, c.problem);
  }
}

}  // namespace
