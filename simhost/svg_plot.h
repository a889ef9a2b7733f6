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

struct PlotSeries {
  std::string name;
  std::vector<double> time, height, speed, tilt;  // s, m, m/s, degrees
  std::optional<double> touchdown, rest, landed;  // s
  std::vector<std::pair<double, double>> thrust;  // from, to (s): some thruster fired
};

// Keeps every step of the first few vessels; more would not be told apart in one picture.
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

std::string PlotSvg(const std::vector<PlotSeries>& series, const PlotTitle& title);

}  // namespace simhost
