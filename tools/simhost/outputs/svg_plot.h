// The picture of a run: height, ground speed and tilt against time, with touchdown and landing
// marked, as an SVG file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simhost/world.h"

namespace simhost {

struct PlotPoint {
  double time, value;
};

// A line reduced as it is recorded, so that its memory does not grow with the run. The samples,
// one a step, fall into buckets of equal numbers of samples, each keeping its first, lowest,
// highest and last sample. Past MOST_BUCKETS neighbours merge and the buckets grow twice as long;
// there are always more buckets than the plot has pixel columns, and no spike is lost.
class ReducedLine {
 public:
  static constexpr std::size_t MOST_BUCKETS = 2048;
  void Add(double time, double value);
  // Each bucket's samples in the order they came, each once.
  std::vector<PlotPoint> Points() const;
  std::size_t Buckets() const { return buckets.size(); }

 private:
  struct Bucket {
    PlotPoint first, low, high, last;
  };
  std::vector<Bucket> buckets;
  std::size_t samplesPerBucket = 1;
  std::size_t samples = 0;
};

// A landing or a lift-off, drawn as a marker.
struct LandedMark {
  double time;  // s
  bool landed;
  bool operator==(const LandedMark&) const = default;
};

struct PlotSeries {
  std::string name;
  ReducedLine height, speed, tilt;                // m, m/s, degrees
  double end = 0.0;                               // s, the last sample's time
  std::optional<double> touchdown, rest;          // s
  std::vector<LandedMark> changes;                // the timeline's, in order
  std::vector<std::pair<double, double>> thrust;  // from, to (s): some thruster fired
};

// Keeps the first few vessels; more would not be told apart in one picture.
class PlotRecorder {
 public:
  static constexpr std::size_t MOST_VESSELS = 6;
  void Record(const World& world);
  const std::vector<PlotSeries>& Series() const { return series; }

 private:
  std::vector<PlotSeries> series;
};

struct PlotTitle {
  std::string text;
  std::size_t vesselsInRun;
  double restSpeed;  // drawn as a line on the ground speed panel
};

// What happened to the run's vessels: how many touched down, landed, lifted off again and stood
// landed at the end; of a vessel alone, how many times it landed and lifted off; and how many
// were stopped, by their module's failure or a state the step could not give.
struct RunOutcome {
  std::size_t vessels = 0, touchedDown = 0, landed = 0, liftedOff = 0, landedAtEnd = 0;
  std::size_t landings = 0, liftOffs = 0;
  std::size_t stopped = 0;
};
RunOutcome OutcomeOf(const World& world);

// The plot's title: what happened to the run's vessels and how the run ended, and only that; a
// long name is cut as the legend cuts it, never the outcome.
std::string PlotHeadline(const std::string& firstName, const RunOutcome& outcome);

std::string PlotSvg(const std::vector<PlotSeries>& series, const PlotTitle& title);

}  // namespace simhost
