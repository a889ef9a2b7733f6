// The plot's lines, reduced as they are recorded: bounded memory, no spike lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "simhost/outputs/svg_plot.h"

namespace {

using simhost::PlotPoint;
using simhost::ReducedLine;

TEST(ReducedLine, KeepsEverySampleOfAShortRun) {
  ReducedLine line;
  for (int i = 0; i < 100; ++i) line.Add(i * 0.001, std::sin(i));
  const std::vector<PlotPoint> points = line.Points();
  ASSERT_EQ(points.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(points[static_cast<std::size_t>(i)].value, std::sin(i));
}

// A hundred thousand seconds at a millisecond a step would be 10^8 samples; a million show the
// growth as well. The line holds a bounded number of buckets and still shows its extremes, its
// first and last sample and a spike one step long.
TEST(ReducedLine, HoldsABoundedNumberOfPointsAndKeepsEverySpike) {
  constexpr int SAMPLES = 1'000'000, SPIKE = 777'777, DIP = 123'457;
  ReducedLine line;
  for (int i = 0; i < SAMPLES; ++i) {
    const double value = i == SPIKE ? 50.0 : i == DIP ? -50.0 : std::sin(i * 1e-4);
    line.Add(i * 0.001, value);
    ASSERT_LE(line.Buckets(), ReducedLine::MOST_BUCKETS);
  }
  EXPECT_GT(line.Buckets(), ReducedLine::MOST_BUCKETS / 2) << "more buckets than pixel columns";
  const std::vector<PlotPoint> points = line.Points();
  EXPECT_LE(points.size(), 4 * ReducedLine::MOST_BUCKETS);
  EXPECT_TRUE(
      std::is_sorted(points.begin(), points.end(),
                     [](const PlotPoint& a, const PlotPoint& b) { return a.time < b.time; }));
  EXPECT_EQ(points.front().time, 0.0);
  EXPECT_EQ(points.back().time, (SAMPLES - 1) * 0.001);
  const auto has = [&](double time, double value) {
    return std::any_of(points.begin(), points.end(),
                       [&](const PlotPoint& p) { return p.time == time && p.value == value; });
  };
  EXPECT_TRUE(has(SPIKE * 0.001, 50.0));
  EXPECT_TRUE(has(DIP * 0.001, -50.0));
}

}  // namespace
