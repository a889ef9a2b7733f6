// Times in sentences, to the decimals of the run's step.
#include <gtest/gtest.h>

#include "simhost/outputs/format.h"

namespace {

TEST(StepTime, ShowsATimeToItsStepWithoutTheRoundingOfTheSteps) {
  struct Case {
    double time, step;
    const char* shown;
  } const cases[] = {
      {3119 * 0.1, 0.1, "311.9"},  // 311.90000000000003 by the product
      {92195 * 0.01, 0.01, "921.95"},
      {0.001, 0.001, "0.001"},
      {2.0, 0.001, "2"},
      {0.0, 0.01, "0"},
      {1680 * 1e-9, 1e-9, "0.00000168"},
      // As many decimals as the step has, which is not its size's count of places.
      {0.0015, 0.0015, "0.0015"},
      {2 * 0.00025, 0.00025, "0.0005"},
      {1.0 / 3.0, 1e-12, "0.333333333"},  // nanoseconds at most
  };
  for (const Case& c : cases) {
    EXPECT_EQ(simhost::StepTime(c.time, c.step), c.shown) << c.time << " at " << c.step;
  }
}

}  // namespace
