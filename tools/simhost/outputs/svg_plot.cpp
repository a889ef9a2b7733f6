// Drawing the plot: three panels over one time axis, each line reduced to its envelope per pixel
// column so that a long run stays a small file without losing a spike.
#include "simhost/outputs/svg_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string_view>

#include "simhost/outputs/format.h"
#include "simhost/outputs/xml_text.h"
#include "simhost/setup/utf8.h"

namespace simhost {

namespace {

constexpr double WIDTH = 1000, HEIGHT = 760;
constexpr double LEFT = 80, RIGHT = 30, TOP = 70, PANEL_HEIGHT = 180, PANEL_GAP = 35;
constexpr double LEGEND_ROW = 20;
// Longer names are cut, and longer titles set smaller, so that they stay inside the picture.
constexpr std::size_t MOST_LEGEND_CHARACTERS = 30;
constexpr double TITLE_SIZE = 18;
// The vessels' colours, kept apart from the markers' orange, grey and green.
constexpr const char* COLOURS[] = {"#1f5fa8", "#c0392b", "#7b3fa0",
                                   "#0f8b8d", "#8a5a2b", "#e377c2"};
constexpr const char* TOUCHDOWN_COLOUR = "#e67e22";
constexpr const char* REST_COLOUR = "#444444";
constexpr const char* THRUST_FILL = "#f6d8a8";
constexpr const char* LANDED_COLOUR = "#16a34a";
constexpr const char* LIFT_OFF_COLOUR = "#111111";
constexpr const char* LIFT_OFF_DASH = "8 3 2 3";

// A step of 1, 2 or 5 times a power of ten that cuts the span into about `count` parts.
double NiceStep(double span, int count) {
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10.0 * power;
}

std::string TickLabel(double value, double step) {
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  return fmt::format("{:.{}f}", value, decimals);
}

struct Axis {
  double low, high, from, to;  // values and pixels
  double operator()(double v) const { return from + (v - low) / (high - low) * (to - from); }
};

struct Panel {
  const char* label;
  const char* unit;
  const ReducedLine PlotSeries::*line;
};

// The points of one line: per pixel column its first, lowest, highest and last sample, in the
// order they came.
std::string Polyline(const std::vector<PlotPoint>& line, const Axis& x, const Axis& y) {
  std::string points;
  const auto add = [&](std::size_t i) {
    if (std::isfinite(line[i].value)) {
      points += fmt::format("{:.1f},{:.1f} ", x(line[i].time), y(line[i].value));
    }
  };
  for (std::size_t start = 0; start < line.size();) {
    const long column = std::lround(x(line[start].time));
    std::size_t end = start, low = start, high = start;
    while (end < line.size() && std::lround(x(line[end].time)) == column) {
      if (line[end].value < line[low].value) low = end;
      if (line[end].value > line[high].value) high = end;
      ++end;
    }
    std::size_t picks[] = {start, std::min(low, high), std::max(low, high), end - 1};
    for (std::size_t k = 0; k < 4; ++k) {
      if (k == 0 || picks[k] != picks[k - 1]) add(picks[k]);
    }
    start = end;
  }
  return points;
}

}  // namespace

void ReducedLine::Add(double time, double value) {
  const PlotPoint point{time, value};
  if (samples++ % samplesPerBucket == 0) {
    if (buckets.size() == MOST_BUCKETS) {
      for (std::size_t i = 0; i < MOST_BUCKETS / 2; ++i) {
        const Bucket& a = buckets[2 * i];
        const Bucket& b = buckets[2 * i + 1];
        buckets[i] = {a.first, b.low.value < a.low.value ? b.low : a.low,
                      b.high.value > a.high.value ? b.high : a.high, b.last};
      }
      // The buckets were full, so this sample begins a bucket of the new length too.
      buckets.resize(MOST_BUCKETS / 2);
      samplesPerBucket *= 2;
    }
    buckets.push_back({point, point, point, point});
    return;
  }
  Bucket& bucket = buckets.back();
  if (value < bucket.low.value) bucket.low = point;
  if (value > bucket.high.value) bucket.high = point;
  bucket.last = point;
}

std::vector<PlotPoint> ReducedLine::Points() const {
  std::vector<PlotPoint> points;
  for (const Bucket& b : buckets) {
    const bool lowFirst = b.low.time <= b.high.time;
    const PlotPoint picks[] = {b.first, lowFirst ? b.low : b.high, lowFirst ? b.high : b.low,
                               b.last};
    for (const PlotPoint& p : picks) {
      if (points.empty() || p.time != points.back().time) points.push_back(p);
    }
  }
  return points;
}

void PlotRecorder::Record(const World& world) {
  const std::size_t count = std::min(world.Vessels().size(), MOST_VESSELS);
  if (series.size() < count) series.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const SimVessel& v = world.Vessels()[i];
    // A stopped vessel is held as it was and steps no more: its lines end where it stopped.
    if (v.timeline.stopped && v.timeline.stopped->step < world.Steps()) continue;
    const Sample s = world.SampleOf(i);
    PlotSeries& p = series[i];
    p.name = v.name;
    p.end = world.Time();
    p.height.Add(p.end, s.height);
    p.speed.Add(p.end, s.groundspeed);
    p.tilt.Add(p.end, s.tilt * DEGREES);
    if (s.thrusting) {
      const double start = world.TimeOf(world.Steps() - 1);
      if (!p.thrust.empty() && p.thrust.back().second == start) {
        p.thrust.back().second = world.Time();
      } else if (world.Steps() > 0) {
        p.thrust.emplace_back(start, world.Time());
      }
    }
    if (v.timeline.touchdown) p.touchdown = v.timeline.touchdown->time;
    if (v.timeline.rest) p.rest = v.timeline.rest->time;
    const std::vector<LandedChange>& changes = v.timeline.changes;
    if (p.changes.size() != changes.size() ||
        (!changes.empty() && p.changes.back().time != changes.back().at.time)) {
      p.changes.clear();
      for (const LandedChange& c : changes) p.changes.push_back({c.at.time, c.landed});
    }
  }
}

RunOutcome OutcomeOf(const World& world) {
  RunOutcome o;
  o.vessels = world.Vessels().size();
  for (const SimVessel& v : world.Vessels()) {
    const Timeline& t = v.timeline;
    // Landings and lift-offs take turns, the first a landing.
    const std::size_t changes = t.changes.size() + t.changesLeftOut;
    o.touchedDown += t.touchdown ? 1 : 0;
    o.landed += changes > 0 ? 1 : 0;
    o.liftedOff += changes > 1 ? 1 : 0;
    o.landedAtEnd += v.hold ? 1 : 0;
    o.landings += (changes + 1) / 2;
    o.liftOffs += changes / 2;
    o.stopped += t.stopped ? 1 : 0;
  }
  return o;
}

namespace {

// The width of text in the title's bold sans-serif, in em, at most: each character counted as the
// widest of its kind in DejaVu Sans Bold, the first font the picture asks for (W is 1.10 em,
// capitals and symbols up to 0.87, other letters, digits and signs up to 0.72, spaces and stops
// 0.40), and any beyond ASCII as the font's widest glyph, 2.02 em: names in other scripts are set
// smaller than they need, never wider than the picture.
double BoldWidthInEm(const std::string& text) {
  double em = 0.0;
  for (const char c : text) {
    if (ContinuesUtf8Character(c)) continue;  // within a character already counted
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      em += 2.02;
    } else if (std::string_view("WMmw%@").find(c) != std::string_view::npos) {
      em += 1.11;
    } else if (std::isupper(byte) ||
               std::string_view("&#+<=>^~").find(c) != std::string_view::npos) {
      em += 0.88;
    } else if (std::string_view(" ,.:;").find(c) != std::string_view::npos) {
      em += 0.40;
    } else {
      em += 0.72;
    }
  }
  return em;
}

std::string SingleHeadline(const std::string& name, const RunOutcome& o) {
  std::string text = name + ": released" + (o.touchedDown ? ", touched down" : "");
  if (o.landings == 0) return text + ", not landed";
  if (o.liftOffs == 0) return text + ", landed";
  if (o.landings == 2 && o.liftOffs == 1) return text + ", landed, lifted off, landed again";
  const auto times = [](std::size_t n, const char* what) {
    return n == 1 ? std::string(what) : fmt::format("{} {} times", what, n);
  };
  return text + ", " + times(o.landings, "landed") + ", " + times(o.liftOffs, "lifted off") +
         (o.landedAtEnd ? ", landed at the end" : ", not landed at the end");
}

std::string FleetHeadline(const RunOutcome& o) {
  const auto counted = [&](std::size_t count, const char* what) {
    if (count == 0) return std::string(", none ") + what;
    return fmt::format(", {} {}", count == o.vessels ? "all" : std::to_string(count), what);
  };
  std::string text = fmt::format("{} vessels: released", o.vessels) +
                     counted(o.touchedDown, "touched down") + counted(o.landed, "landed");
  if (o.liftedOff > 0) {
    text += counted(o.liftedOff, "lifted off") + counted(o.landedAtEnd, "landed at the end");
  }
  return text;
}

}  // namespace

std::string PlotHeadline(const std::string& firstName, const RunOutcome& o) {
  if (o.vessels == 1) {
    return SingleHeadline(Shortened(firstName, MOST_LEGEND_CHARACTERS), o) +
           (o.stopped > 0 ? ", stopped" : "");
  }
  return FleetHeadline(o) + (o.stopped > 0 ? fmt::format(", {} stopped", o.stopped) : "");
}

std::string PlotSvg(const std::vector<PlotSeries>& series, const PlotTitle& title) {
  double endTime = 0.0;
  for (const PlotSeries& s : series) endTime = std::max(endTime, s.end);
  if (endTime <= 0.0) endTime = 1.0;
  const Axis x{0.0, endTime, LEFT, WIDTH - RIGHT};
  const double xStep = NiceStep(endTime, 10);

  // Legend: the vessels, then what the markers mean, right-aligned. Entries that do not fit the
  // width go on to further rows, which push the panels down.
  std::string legend;
  double rowY = 48;
  double legendX = LEFT;
  const auto place = [&](double width) {
    if (legendX > LEFT && legendX + width > WIDTH - RIGHT) {
      legendX = LEFT;
      rowY += LEGEND_ROW;
    }
    const double at = legendX;
    legendX += width;
    return at;
  };
  for (std::size_t i = 0; i < series.size(); ++i) {
    const std::string name = Shortened(series[i].name, MOST_LEGEND_CHARACTERS);
    const double at = place(40 + 8.0 * static_cast<double>(name.size()));
    legend += fmt::format(
                  "<line x1=\"{:.0f}\" y1=\"{:.0f}\" x2=\"{:.0f}\" y2=\"{:.0f}\" stroke=\"{}\" "
                  "stroke-width=\"2.5\"/><text x=\"{:.0f}\" y=\"{:.0f}\">",
                  at, rowY, at + 22, rowY, COLOURS[i % std::size(COLOURS)], at + 28, rowY + 4) +
              XmlText(name) + "</text>\n";
  }
  if (title.vesselsInRun > series.size()) {
    const double at = place(150);
    legend +=
        fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\" fill=\"#555\">(the first {} of {})</text>\n",
                    at, rowY + 4, series.size(), title.vesselsInRun);
  }
  struct MarkerKey {
    const char* text;
    const char* colour;
    const char* dash;
    double width;
  };
  // The rest speed is said here, not on its line, where a curve could run through the words.
  const std::string restKey = fmt::format("at rest ({:g} m/s or less)", title.restSpeed);
  const MarkerKey keys[] = {{"touchdown", TOUCHDOWN_COLOUR, "6 4", 115},
                            {restKey.c_str(), REST_COLOUR, "2 3", 205},
                            {"landed upright", LANDED_COLOUR, "none", 130},
                            {"lifted off", LIFT_OFF_COLOUR, LIFT_OFF_DASH, 110}};
  bool anyThrust = false, anyLiftOff = false;
  for (const PlotSeries& s : series) {
    anyThrust = anyThrust || !s.thrust.empty();
    anyLiftOff = anyLiftOff || s.changes.size() > 1;
  }
  const double markersWidth = 450 + (anyThrust ? 85 : 0) + (anyLiftOff ? 110 : 0);
  double markerX = place(20 + markersWidth);
  markerX = std::max(markerX + 20, WIDTH - RIGHT - markersWidth);
  if (anyThrust) {
    legend += fmt::format(
        "<rect x=\"{:.0f}\" y=\"{:.0f}\" width=\"22\" height=\"14\" fill=\"{}\"/>"
        "<text x=\"{:.0f}\" y=\"{:.0f}\">thrust</text>\n",
        markerX, rowY - 7, THRUST_FILL, markerX + 28, rowY + 4);
    markerX += 85;
  }
  // The last key, lift-off, only where a vessel lifted off.
  for (const MarkerKey& k : std::span(keys, std::size(keys) - (anyLiftOff ? 0 : 1))) {
    legend += fmt::format(
        "<line x1=\"{:.0f}\" y1=\"{:.0f}\" x2=\"{:.0f}\" y2=\"{:.0f}\" stroke=\"{}\" "
        "stroke-width=\"2\" stroke-dasharray=\"{}\"/><text x=\"{:.0f}\" y=\"{:.0f}\">{}</text>\n",
        markerX, rowY, markerX + 22, rowY, k.colour, k.dash, markerX + 28, rowY + 4, k.text);
    markerX += k.width;
  }
  const double pushed = rowY - 48;
  const double panelsTop = TOP + pushed, height = HEIGHT + pushed;

  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 "
      "{:.0f} {:.0f}\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n",
      WIDTH, height, WIDTH, height);
  svg += fmt::format("<rect width=\"{:.0f}\" height=\"{:.0f}\" fill=\"white\"/>\n", WIDTH, height);
  // A title wider than the line at full size is set smaller, so that all of it is there.
  const double titleSize =
      std::min(TITLE_SIZE, (WIDTH - LEFT - RIGHT) / std::max(1.0, BoldWidthInEm(title.text)));
  svg += fmt::format(
      "<text x=\"{:.0f}\" y=\"28\" font-size=\"{:.4g}\" font-weight=\"bold\">{}</text>\n", LEFT,
      titleSize, XmlText(title.text));
  svg += legend;

  const Panel panels[] = {
      {"height", "m", &PlotSeries::height},
      {"ground speed", "m/s", &PlotSeries::speed},
      {"tilt", "°", &PlotSeries::tilt},
  };
  for (std::size_t p = 0; p < std::size(panels); ++p) {
    const Panel& panel = panels[p];
    const double top = panelsTop + static_cast<double>(p) * (PANEL_HEIGHT + PANEL_GAP);
    const double bottom = top + PANEL_HEIGHT;
    std::vector<std::vector<PlotPoint>> lines;
    for (const PlotSeries& s : series) lines.push_back((s.*panel.line).Points());
    double high = 0.0;
    for (const std::vector<PlotPoint>& line : lines) {
      for (const PlotPoint& point : line) {
        if (std::isfinite(point.value)) high = std::max(high, point.value);
      }
    }
    if (p == 1) high = std::max(high, title.restSpeed * 2.0);
    // Below a hundredth of a unit the values are rounding noise, and labels to as many decimals
    // would run past the margin.
    high = high <= 0.0 ? 1.0 : std::max(high, 0.01);
    const double yStep = NiceStep(high * 1.05, 4);
    high = std::ceil(high * 1.05 / yStep) * yStep;
    const Axis y{0.0, high, bottom, top};

    svg += fmt::format(
        "<rect x=\"{:.0f}\" y=\"{:.0f}\" width=\"{:.0f}\" height=\"{:.0f}\" fill=\"#fafafa\" "
        "stroke=\"#999\"/>\n",
        LEFT, top, WIDTH - RIGHT - LEFT, PANEL_HEIGHT);
    for (const PlotSeries& s : series) {
      for (const auto& [from, to] : s.thrust) {
        svg += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.0f}\" width=\"{:.1f}\" height=\"{:.0f}\" fill=\"{}\" "
            "fill-opacity=\"0.6\"/>\n",
            x(from), top, std::max(x(to) - x(from), 1.0), PANEL_HEIGHT, THRUST_FILL);
      }
    }
    for (double v = 0.0; v <= high + yStep * 1e-6; v += yStep) {
      svg += fmt::format(
          "<line x1=\"{:.0f}\" y1=\"{:.1f}\" x2=\"{:.0f}\" y2=\"{:.1f}\" stroke=\"#e2e2e2\"/>"
          "<text x=\"{:.0f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n",
          LEFT, y(v), WIDTH - RIGHT, y(v), LEFT - 6, y(v) + 4, TickLabel(v, yStep));
    }
    for (double t = 0.0; t <= endTime + xStep * 1e-6; t += xStep) {
      svg += fmt::format(
          "<line x1=\"{:.1f}\" y1=\"{:.0f}\" x2=\"{:.1f}\" y2=\"{:.0f}\" stroke=\"#e2e2e2\"/>\n",
          x(t), top, x(t), bottom);
      svg += fmt::format(
          "<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\" fill=\"#444\">{}</text>\n", x(t),
          bottom + 15, TickLabel(t, xStep));
    }
    svg += fmt::format(
        "<text transform=\"translate({:.0f} {:.0f}) rotate(-90)\" text-anchor=\"middle\" "
        "font-weight=\"bold\">{} ({})</text>\n",
        LEFT - 52, (top + bottom) / 2, panel.label, panel.unit);
    if (p == 1) {
      svg += fmt::format(
          "<line x1=\"{:.0f}\" y1=\"{:.1f}\" x2=\"{:.0f}\" y2=\"{:.1f}\" stroke=\"#444\" "
          "stroke-dasharray=\"2 3\"/>\n",
          LEFT, y(title.restSpeed), WIDTH - RIGHT, y(title.restSpeed));
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
      const PlotSeries& s = series[i];
      const auto marker = [&](std::optional<double> at, const char* colour, const char* dash) {
        if (!at) return;
        svg += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.0f}\" x2=\"{:.1f}\" y2=\"{:.0f}\" stroke=\"{}\" "
            "stroke-width=\"1.5\" stroke-dasharray=\"{}\"/>\n",
            x(*at), top, x(*at), bottom, colour, dash);
      };
      marker(s.touchdown, TOUCHDOWN_COLOUR, "6 4");
      marker(s.rest, REST_COLOUR, "2 3");
      for (const LandedMark& c : s.changes) {
        if (c.landed) {
          marker(c.time, LANDED_COLOUR, "none");
        } else {
          marker(c.time, LIFT_OFF_COLOUR, LIFT_OFF_DASH);
        }
      }
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
      svg += fmt::format(
          "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.8\" "
          "stroke-linejoin=\"round\" points=\"",
          COLOURS[i % std::size(COLOURS)]);
      svg += Polyline(lines[i], x, y);
      svg += "\"/>\n";
    }
  }
  // The first vessel's moments, written out beside their markers. Landings share a row, and so do
  // lift-offs; a label that would run into the one before it on its row is left out.
  if (!series.empty()) {
    const PlotSeries& first = series[0];
    double rowEnds[4] = {-1e9, -1e9, -1e9, -1e9};
    const auto label = [&](std::optional<double> at, const std::string& what, const char* colour,
                           int row) {
      if (!at) return;
      const std::string text = fmt::format("{} {:.3f} s", what, *at);
      // About 8 pixels a letter in bold: a moment near the end is written to the left of its
      // marker, so that the border does not cut it.
      const double width = 8.0 * static_cast<double>(text.size());
      const bool left = x(*at) + 5 + width > WIDTH - RIGHT;
      const double from = left ? x(*at) - 5 - width : x(*at) + 5;
      if (from < rowEnds[row] + 10) return;
      rowEnds[row] = from + width;
      svg += fmt::format(
          "<text x=\"{:.1f}\" y=\"{:.0f}\" fill=\"{}\" font-weight=\"bold\"{}>{}</text>\n",
          left ? x(*at) - 5 : x(*at) + 5, panelsTop + 16.0 * (row + 1), colour,
          left ? " text-anchor=\"end\"" : "", text);
    };
    label(first.touchdown, "touchdown", TOUCHDOWN_COLOUR, 0);
    // At rest is written out only when the landing waited for something after it.
    const std::optional<double> firstLanding =
        first.changes.empty() ? std::nullopt : std::optional<double>(first.changes[0].time);
    if (first.rest != firstLanding) label(first.rest, "at rest", REST_COLOUR, 1);
    for (std::size_t k = 0; k < first.changes.size(); ++k) {
      const LandedMark& c = first.changes[k];
      if (c.landed) {
        label(c.time, k == 0 ? "landed" : "landed again", LANDED_COLOUR, 2);
      } else {
        label(c.time, "lifted off", LIFT_OFF_COLOUR, 3);
      }
    }
  }
  svg += fmt::format(
      "<text x=\"{:.0f}\" y=\"{:.0f}\" text-anchor=\"middle\" font-weight=\"bold\">time "
      "(s)</text>\n",
      (LEFT + WIDTH - RIGHT) / 2, height - 12);
  svg += "</svg>\n";
  return svg;
}

}  // namespace simhost
