// The plot's lines, reduced as they are recorded: bounded memory, no spike lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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

struct HeadlineCase {
  simhost::RunOutcome outcome;
  const char* title;
};

// The title says what happened, and how the run ended, and nothing that did not.
TEST(PlotHeadline, SaysOnlyWhatHappenedAndHowTheRunEnded) {
  const HeadlineCase cases[] = {
      {{1, 1, 1, 0, 1, 1, 0}, "Tarrock1: released, touched down, landed"},
      {{1, 1, 0, 0, 0, 0, 0}, "Tarrock1: released, touched down, not landed"},
      {{1, 0, 0, 0, 0, 0, 0}, "Tarrock1: released, not landed"},
      {{1, 1, 1, 1, 0, 1, 1},
       "Tarrock1: released, touched down, landed, lifted off, "
       "not landed at the end"},
      {{1, 1, 1, 1, 1, 2, 1},
       "Tarrock1: released, touched down, landed, lifted off, "
       "landed again"},
      {{1, 1, 1, 1, 0, 2, 2},
       "Tarrock1: released, touched down, landed 2 times, lifted off 2 "
       "times, not landed at the end"},
      {{1, 1, 1, 1, 1, 3, 2},
       "Tarrock1: released, touched down, landed 3 times, lifted off 2 "
       "times, landed at the end"},
      {{8, 8, 8, 0, 8, 8, 0}, "8 vessels: released, all touched down, all landed"},
      {{3, 2, 1, 0, 1, 1, 0}, "3 vessels: released, 2 touched down, 1 landed"},
      {{3, 0, 0, 0, 0, 0, 0}, "3 vessels: released, none touched down, none landed"},
      {{3, 3, 3, 2, 1, 5, 2},
       "3 vessels: released, all touched down, all landed, 2 lifted off, "
       "1 landed at the end"},
      {{2, 2, 2, 2, 0, 2, 2},
       "2 vessels: released, all touched down, all landed, all lifted "
       "off, none landed at the end"},
      {{1, 1, 0, 0, 0, 0, 0, 1}, "Tarrock1: released, touched down, not landed, stopped"},
      {{1, 1, 1, 0, 1, 1, 0, 1}, "Tarrock1: released, touched down, landed, stopped"},
      {{3, 3, 2, 0, 2, 2, 0, 1}, "3 vessels: released, all touched down, 2 landed, 1 stopped"},
  };
  for (const HeadlineCase& c : cases) {
    EXPECT_EQ(simhost::PlotHeadline("Tarrock1", c.outcome), c.title);
  }
}

// The text element that holds those words, from its start to its end.
std::string TextElement(const std::string& svg, const std::string& words) {
  const std::size_t at = svg.find(words);
  if (at == std::string::npos) return {};
  const std::size_t start = svg.rfind("<text", at);
  return svg.substr(start, svg.find("</text>", at) - start);
}

// A long name is cut as the legend cuts it; how the run ended is never cut, and a title wider
// than the line is set smaller, whole, by the widths of its letters, not their number: 62
// characters, 29 of them W, would run 3% past the line at full size.
TEST(PlotHeadline, KeepsHowTheRunEndedWhateverTheName) {
  const std::string title = simhost::PlotHeadline(std::string(1000, 'N'), {1, 1, 1, 1, 1, 3, 2, 1});
  const std::string outcome =
      ": released, touched down, landed 3 times, lifted off 2 times, landed at the end, stopped";
  EXPECT_EQ(title, std::string(29, 'N') + "\u2026" + outcome);
  const struct {
    std::string title, words, size;
  } cases[] = {
      {title, outcome, "10.43"},
      {simhost::PlotHeadline(std::string(40, 'W'), {1, 1, 1, 0, 1, 1, 0}),
       ": released, touched down, landed", "16.06"},
      {"Tarrock1: released, touched down, landed", "Tarrock1", "18"},
  };
  for (const auto& c : cases) {
    const std::string element = TextElement(simhost::PlotSvg({}, {c.title, 1, 0.2}), c.words);
    EXPECT_NE(element.find("font-size=\"" + c.size + "\""), std::string::npos) << element;
  }
}

// A tilt of rounding noise, 3e-12 degrees, draws its panel to a hundredth of a degree: labels to
// twelve decimals would run past the margin.
TEST(PlotSvg, LabelsNoAxisFinerThanAHundredth) {
  simhost::PlotSeries s;
  s.name = "Tarrock1";
  for (double t : {0.0, 1.0}) {
    s.height.Add(t, 2.0);
    s.speed.Add(t, 0.0);
    s.tilt.Add(t, 3e-12);
  }
  s.end = 1.0;
  const std::string svg = simhost::PlotSvg({s}, {"Tarrock1", 1, 0.2});
  EXPECT_NE(svg.find(">0.010</text>"), std::string::npos);
  EXPECT_EQ(svg.find("0.0000"), std::string::npos);
}

// A moment at the last instant is written to the left of its marker, inside the plot; the rest
// speed is said in the legend, above the panels, not over the curves.
TEST(PlotSvg, KeepsItsWordsInsideTheBorderAndOffTheCurves) {
  simhost::PlotSeries s;
  s.name = "Tarrock1";
  for (double t : {0.0, 5.0, 10.0}) {
    s.height.Add(t, 3.0 - 0.1 * t);
    s.speed.Add(t, 0.2);
    s.tilt.Add(t, 0.0);
  }
  s.end = 10.0;
  s.touchdown = 5.0;
  s.changes = {{10.0, true}};
  const std::string svg = simhost::PlotSvg({s}, {"Tarrock1", 1, 0.2});
  const std::string landed = TextElement(svg, "landed 10.000 s");
  ASSERT_FALSE(landed.empty()) << svg;
  EXPECT_NE(landed.find("text-anchor=\"end\""), std::string::npos) << landed;
  EXPECT_LT(std::stod(landed.substr(landed.find("x=\"") + 3)), 1000 - 30) << landed;
  const std::string touchdown = TextElement(svg, "touchdown 5.000 s");
  EXPECT_EQ(touchdown.find("text-anchor"), std::string::npos) << touchdown;
  const std::string rest = TextElement(svg, "at rest (0.2 m/s or less)");
  ASSERT_FALSE(rest.empty()) << svg;
  EXPECT_LT(std::stod(rest.substr(rest.find("y=\"") + 3)), 70) << "in the legend: " << rest;
  EXPECT_EQ(svg.find("at rest:"), std::string::npos);
}

}  // namespace
