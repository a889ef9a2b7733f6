// Drawing the vessel classes: each class's items gathered from what its module declared, then
// laid out in three views that share one scale.
#include "simhost/outputs/class_drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <unordered_map>

#include "simhost/outputs/format.h"
#include "simhost/outputs/orthographic_view.h"
#include "simhost/outputs/xml_text.h"
#include "simhost/setup/scenario.h"

namespace simhost {

namespace {

// Page layout, in pixels.
constexpr double MARGIN = 30, PAD = 64, LEGEND_WIDTH = 420, VIEWS_WIDTH = 1300;
constexpr double HEADER = 64, GAP = 24, ROW = 19;
constexpr double MOST_SCALE = 80;  // px/m, for small vessels
constexpr double ARROW = 34;       // px, the length of a direction's arrow
constexpr double CLUSTER = 8;      // px, how far items at one spot are spread about it
constexpr double LABEL_SPOT = 14;  // px, within which touchdown points share a label
constexpr double LABEL_GAP = 3;    // px between two labels side by side, or "10" "8" read as 108

constexpr const char* GEAR_COLOUR = "#111111";
constexpr const char* HULL_COLOUR = "#1f5fa8";
constexpr const char* ATTACHMENT_COLOUR = "#c2185b";
constexpr const char* OTHER_GROUP_COLOUR = "#888888";

struct GroupColour {
  THGROUP_TYPE group;
  const char* colour;
};
// Pairs of opposite roles in colours of one family where that still tells them apart.
constexpr GroupColour GROUP_COLOURS[] = {
    {THGROUP_ATT_PITCHUP, "#1f77b4"},  {THGROUP_ATT_PITCHDOWN, "#17becf"},
    {THGROUP_ATT_YAWLEFT, "#2ca02c"},  {THGROUP_ATT_YAWRIGHT, "#9acd32"},
    {THGROUP_ATT_BANKLEFT, "#6a3d9a"}, {THGROUP_ATT_BANKRIGHT, "#d291e8"},
    {THGROUP_ATT_RIGHT, "#d62728"},    {THGROUP_ATT_LEFT, "#8c564b"},
    {THGROUP_ATT_UP, "#ff7f0e"},       {THGROUP_ATT_DOWN, "#c9a100"},
    {THGROUP_ATT_FORWARD, "#005f5f"},  {THGROUP_ATT_BACK, "#7f7f7f"},
};

const char* ColourOf(int group) {
  for (const GroupColour& g : GROUP_COLOURS) {
    if (g.group == group) return g.colour;
  }
  return OTHER_GROUP_COLOUR;
}

std::string GroupLabel(int group) {
  const char* name = GroupName(static_cast<THGROUP_TYPE>(group));
  return std::strcmp(name, "?") == 0 ? "group of type " + std::to_string(group) : name;
}

struct DrawnThruster {
  VECTOR3 pos, dir;
  std::vector<int> groups;  // the roles of the groups it serves, in their order of creation
};

// What the drawing shows of a class.
struct ClassShape {
  double size = 0.0, emptyMass = 0.0;
  VECTOR3 pmi{};
  std::vector<TOUCHDOWNVTX> points;
  std::vector<DrawnThruster> thrusters;
  std::vector<standin::Attachment> attachments;

  // Everything above as bytes: two vessels with the same key are of one class.
  std::string Key() const {
    std::string key;
    const auto put = [&](const auto& value) {
      key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto putVector = [&](const VECTOR3& v) {
      put(v.x);
      put(v.y);
      put(v.z);
    };
    put(size);
    put(emptyMass);
    putVector(pmi);
    put(points.size());
    for (const TOUCHDOWNVTX& p : points) {
      putVector(p.pos);
      for (double d : {p.stiffness, p.damping, p.mu, p.mu_lng}) put(d);
    }
    put(thrusters.size());
    for (const DrawnThruster& t : thrusters) {
      putVector(t.pos);
      putVector(t.dir);
      put(t.groups.size());
      for (int g : t.groups) put(g);
    }
    put(attachments.size());
    for (const standin::Attachment& a : attachments) {
      putVector(a.pos);
      putVector(a.dir);
      putVector(a.rot);
      put(a.toParent);
      put(a.id.size());
      key += a.id;
    }
    return key;
  }
};

ClassShape ShapeOf(const standin::VesselConfig& config) {
  ClassShape shape;
  shape.size = config.size;
  shape.emptyMass = config.emptyMass;
  shape.pmi = config.pmi;
  shape.points = config.touchdownPoints;
  std::unordered_map<const void*, std::size_t> index;
  for (const standin::Thruster& t : config.thrusters) {
    index.emplace(&t, shape.thrusters.size());
    shape.thrusters.push_back({t.pos, t.dir, {}});
  }
  for (const standin::ThrusterGroup& group : config.groups) {
    for (THRUSTER_HANDLE member : group.thrusters) {
      const auto found = index.find(member);
      if (found != index.end()) shape.thrusters[found->second].groups.push_back(group.type);
    }
  }
  shape.attachments.assign(config.attachments.begin(), config.attachments.end());
  return shape;
}

struct VesselClass {
  ClassShape shape;
  std::string firstVessel;
  std::size_t vessels = 0;
};

// The page's frame of one view: the vessel's origin at (x, y) pixels, scale px per metre.
struct Panel {
  View view;
  double x, y, scale;
  Eigen::Vector2d Pixel(const VECTOR3& p) const {
    const Eigen::Vector2d page = OnPage(view, p);
    return {x + scale * page.x(), y - scale * page.y()};
  }
  // A direction on the page in pixels (y down), and its length there before scaling to ARROW.
  Eigen::Vector2d Direction(const VECTOR3& d) const {
    const Eigen::Vector2d page = OnPage(view, d);
    return {page.x(), -page.y()};
  }
};

// The extent of a class on the page of one view, in metres.
struct Extent {
  Eigen::Vector2d low{0.0, 0.0}, high{0.0, 0.0};
  void Add(const Eigen::Vector2d& p) {
    if (!p.allFinite()) return;
    low = low.cwiseMin(p);
    high = high.cwiseMax(p);
  }
};

Extent ExtentOf(const ClassShape& shape, View view) {
  Extent e;
  const double size = std::isfinite(shape.size) ? std::abs(shape.size) : 0.0;
  e.Add({-size, -size});
  e.Add({size, size});
  for (const TOUCHDOWNVTX& p : shape.points) e.Add(OnPage(view, p.pos));
  for (const DrawnThruster& t : shape.thrusters) e.Add(OnPage(view, t.pos));
  for (const standin::Attachment& a : shape.attachments) e.Add(OnPage(view, a.pos));
  // Never narrower than a metre, so that a class that declared nothing still has a scale.
  for (int i = 0; i < 2; ++i) {
    if (e.high[i] - e.low[i] < 1.0) {
      const double middle = (e.high[i] + e.low[i]) / 2;
      e.low[i] = middle - 0.5;
      e.high[i] = middle + 0.5;
    }
  }
  return e;
}

std::string Text(double x, double y, const std::string& text, const char* style = "") {
  return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" {}>", x, y, style) + XmlText(text) +
         "</text>\n";
}

std::string Line(const Eigen::Vector2d& a, const Eigen::Vector2d& b, const char* colour,
                 double width, const std::string& extra = "") {
  return fmt::format(
             "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
             "stroke-width=\"{:.1f}\" ",
             a.x(), a.y(), b.x(), b.y(), colour, width) +
         extra + "/>\n";
}

// An arrow from `from` along the page direction, ARROW long; in stripes of each colour. A
// direction seen end-on is a ring with a dot when it points toward the viewer, a cross when away.
std::string Arrow(const Eigen::Vector2d& from, const Eigen::Vector2d& direction, double toward,
                  const std::vector<const char*>& colours, const char* dash = nullptr) {
  std::string svg;
  const double length = direction.norm();
  if (length < 0.2 * std::max(1.0, std::abs(toward)) || !std::isfinite(length)) {
    for (std::size_t k = 0; k < colours.size(); ++k) {
      svg += fmt::format(
          "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"none\" stroke=\"{}\" "
          "stroke-width=\"1.6\"/>\n",
          from.x(), from.y(), 5.5 + 2.5 * static_cast<double>(k), colours[k]);
    }
    if (toward > 0) {
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"1.8\" fill=\"{}\"/>\n", from.x(),
                         from.y(), colours.front());
    } else {
      const Eigen::Vector2d a(3.5, 3.5), b(3.5, -3.5);
      svg += Line(from - a, from + a, colours.front(), 1.4) +
             Line(from - b, from + b, colours.front(), 1.4);
    }
    return svg;
  }
  const Eigen::Vector2d unit = direction / length;
  const Eigen::Vector2d tip = from + ARROW * unit;
  const Eigen::Vector2d across(-unit.y(), unit.x());
  const Eigen::Vector2d back = tip - 8.0 * unit;
  const std::size_t n = colours.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::string pattern;
    if (n > 1) {
      pattern = fmt::format("stroke-dasharray=\"5 {:.0f}\" stroke-dashoffset=\"{:.0f}\"",
                            5.0 * static_cast<double>(n - 1), -5.0 * static_cast<double>(k));
    } else if (dash != nullptr) {
      pattern = fmt::format("stroke-dasharray=\"{}\"", dash);
    }
    svg += Line(from, back, colours[k], 2.2, pattern);
  }
  svg +=
      fmt::format("<polygon points=\"{:.1f},{:.1f} {:.1f},{:.1f} {:.1f},{:.1f}\" fill=\"{}\"/>\n",
                  tip.x(), tip.y(), (back + 4.0 * across).x(), (back + 4.0 * across).y(),
                  (back - 4.0 * across).x(), (back - 4.0 * across).y(), colours.front());
  return svg;
}

// Where the k-th of n items drawn at one spot goes: spread on a small ring about it.
Eigen::Vector2d Spread(const Eigen::Vector2d& spot, std::size_t k, std::size_t n) {
  if (n < 2) return spot;
  const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n) -
                       std::numbers::pi / 2;
  const double radius = CLUSTER * std::max(1.0, static_cast<double>(n) / 2.5);
  return spot + radius * Eigen::Vector2d(std::cos(angle), std::sin(angle));
}

// The spot of a pixel position on a grid of cells that wide: items in one cell count as one spot.
std::pair<long, long> SpotOf(const Eigen::Vector2d& pixel, double cell = 1.0) {
  return {std::lround(pixel.x() / cell), std::lround(pixel.y() / cell)};
}

// Where a thruster's arrow starts in a view, and its direction on the page.
struct ThrusterPlace {
  std::size_t index;
  Eigen::Vector2d from, direction;
};

// Whether two arrows ARROW long lie on one line and overlap: they would read as one arrow with
// two heads.
bool Overlapping(const ThrusterPlace& a, const ThrusterPlace& b) {
  const double la = a.direction.norm(), lb = b.direction.norm();
  if (la < 0.2 || lb < 0.2) return false;
  const Eigen::Vector2d ua = a.direction / la, ub = b.direction / lb;
  if (std::abs(ua.x() * ub.y() - ua.y() * ub.x()) > 0.1) return false;
  const Eigen::Vector2d offset = b.from - a.from;
  if (std::abs(ua.x() * offset.y() - ua.y() * offset.x()) > 3.0) return false;
  // Along a's line: a covers 0 to ARROW, b from its start to its tip.
  const double start = ua.dot(offset), tip = start + ARROW * ua.dot(ub);
  return std::max(start, tip) > 0.0 && std::min(start, tip) < ARROW;
}

// The thrusters spread about the spots they share, and an arrow on the line of another moved
// aside, far enough that the two read as two.
std::vector<ThrusterPlace> LayOutThrusters(const ClassShape& s, const Panel& p) {
  std::map<std::pair<long, long>, std::vector<std::size_t>> spots;
  for (std::size_t i = 0; i < s.thrusters.size(); ++i) {
    const Eigen::Vector2d pixel = p.Pixel(s.thrusters[i].pos);
    spots[pixel.allFinite() ? SpotOf(pixel) : std::pair<long, long>{0, 0}].push_back(i);
  }
  std::vector<ThrusterPlace> placed;
  for (const auto& [spot, indices] : spots) {
    const Eigen::Vector2d at(static_cast<double>(spot.first), static_cast<double>(spot.second));
    for (std::size_t k = 0; k < indices.size(); ++k) {
      ThrusterPlace t{indices[k], Spread(at, k, indices.size()),
                      p.Direction(s.thrusters[indices[k]].dir)};
      const double length = t.direction.norm();
      for (int tries = 0; tries < 4 && length >= 0.2; ++tries) {
        const bool clash = std::any_of(placed.begin(), placed.end(),
                                       [&](const ThrusterPlace& o) { return Overlapping(o, t); });
        if (!clash) break;
        t.from += 7.0 * Eigen::Vector2d(-t.direction.y(), t.direction.x()) / length;
      }
      placed.push_back(t);
    }
  }
  return placed;
}

// Places labels where they cover neither another label nor an arrow: the first free place of a
// few about the wanted one, else the wanted one.
class LabelPlacer {
 public:
  enum Kind { POINT, THRUSTER };

  void AddArrow(const Eigen::Vector2d& from, const Eigen::Vector2d& direction) {
    const double length = direction.norm();
    if (length < 0.2 || !std::isfinite(length)) {
      boxes.push_back({from - Eigen::Vector2d(6, 6), from + Eigen::Vector2d(6, 6)});
      return;
    }
    for (double along = 0.0; along <= ARROW; along += 2.0) {
      const Eigen::Vector2d at = from + along * direction / length;
      boxes.push_back({at - Eigen::Vector2d(1, 1), at + Eigen::Vector2d(1, 1)});
    }
  }

  void AddSymbol(const Eigen::Vector2d& at, double half) {
    boxes.push_back({at - Eigen::Vector2d(half, half), at + Eigen::Vector2d(half, half)});
  }

  // The baseline's left end for a label of that many letters wanted there.
  Eigen::Vector2d Place(const Eigen::Vector2d& wanted, std::size_t letters, Kind kind) {
    const double width = (kind == POINT ? 6.5 : 6.0) * static_cast<double>(letters);
    const Eigen::Vector2d shifts[] = {{0, 0},   {0, -11}, {0, 11},  {9, 0},  {-9 - width, 0},
                                      {0, -22}, {0, 22},  {9, -11}, {9, 11}, {-9 - width, -11}};
    for (const Eigen::Vector2d& shift : shifts) {
      const Eigen::Vector2d at = wanted + shift;
      const Box box{at - Eigen::Vector2d(0, 9), at + Eigen::Vector2d(width, 1)};
      const Box spaced{box.low - Eigen::Vector2d(LABEL_GAP, 0),
                       box.high + Eigen::Vector2d(LABEL_GAP, 0)};
      if (std::none_of(boxes.begin(), boxes.end(),
                       [&](const Box& b) { return b.Meets(b.label ? spaced : box); })) {
        boxes.push_back({box.low, box.high, true});
        return at;
      }
    }
    boxes.push_back({wanted - Eigen::Vector2d(0, 9), wanted + Eigen::Vector2d(width, 1), true});
    return wanted;
  }

 private:
  struct Box {
    Eigen::Vector2d low, high;
    bool label = false;
    bool Meets(const Box& o) const {
      return low.x() < o.high.x() && o.low.x() < high.x() && low.y() < o.high.y() &&
             o.low.y() < high.y();
    }
  };
  std::vector<Box> boxes;
};

std::string Id(const char* item, std::size_t cls, View view, std::size_t index) {
  return fmt::format("id=\"{}-{}-{}-{}\"", item, cls, ViewName(view), index);
}

std::string DrawView(const VesselClass& c, std::size_t cls, const Panel& p, const Extent& e) {
  const ClassShape& s = c.shape;
  const View view = p.view;
  const char* titles[] = {"top: from above, nose to the right, right side down",
                          "side: from the right, nose to the right",
                          "front: from ahead, its right on the left"};
  const double left = p.x + p.scale * e.low.x() - PAD, top = p.y - p.scale * e.high.y() - PAD;
  const double width = p.scale * (e.high.x() - e.low.x()) + 2 * PAD;
  const double height = p.scale * (e.high.y() - e.low.y()) + 2 * PAD;
  std::string svg = fmt::format(
      "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#fbfbfb\" "
      "stroke=\"#bbb\"/>\n",
      left, top, width, height);
  svg += Text(left + 8, top + 18, titles[static_cast<int>(view)], "font-weight=\"bold\"");

  const Eigen::Vector2d origin = p.Pixel({0, 0, 0});
  // The size: the radius of the sphere about the origin that the host takes the vessel to fill.
  if (std::isfinite(s.size) && s.size > 0) {
    svg += fmt::format(
        "<circle {} cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"none\" stroke=\"#999\" "
        "stroke-dasharray=\"6 4\"/>\n",
        fmt::format("id=\"size-{}-{}\"", cls, ViewName(view)), origin.x(), origin.y(),
        p.scale * s.size);
  }

  // The outline the touchdown points span.
  std::vector<Eigen::Vector2d> page;
  for (const TOUCHDOWNVTX& point : s.points) {
    const Eigen::Vector2d pixel = p.Pixel(point.pos);
    if (pixel.allFinite()) page.push_back(pixel);
  }
  std::string outline;
  for (const Eigen::Vector2d& corner : ConvexOutline(page)) {
    outline += fmt::format("{:.1f},{:.1f} ", corner.x(), corner.y());
  }
  svg += fmt::format("<polygon id=\"outline-{}-{}\" points=\"", cls, ViewName(view)) + outline +
         "\" fill=\"#dbe8f6\" fill-opacity=\"0.55\" stroke=\"#7ea6d4\" stroke-width=\"1.2\"/>\n";

  const std::vector<ThrusterPlace> thrusters = LayOutThrusters(s, p);
  LabelPlacer labels;
  for (const ThrusterPlace& t : thrusters) labels.AddArrow(t.from, t.direction);
  // The centre of mass and the attachments' diamonds, drawn over the labels, take their room too.
  labels.AddSymbol(origin, 8);
  for (const standin::Attachment& a : s.attachments) labels.AddSymbol(p.Pixel(a.pos), 11);

  // The touchdown points, the gear drawn over the hull; numbers of points at one spot in one
  // label.
  // Points nearer each other than a label is wide share one, at the first point's place: apart,
  // their labels would run together into one number.
  std::vector<std::pair<Eigen::Vector2d, std::vector<std::size_t>>> pointSpots;
  for (bool gearPass : {false, true}) {
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const bool gear = i < physics::GEAR_POINTS;
      if (gear != gearPass) continue;
      const Eigen::Vector2d pixel = p.Pixel(s.points[i].pos);
      svg += "<g " + Id("touchdown", cls, view, i) +
             (gear ? " class=\"touchdown gear\">" : " class=\"touchdown hull\">");
      if (gear) {
        svg += fmt::format(
            "<polygon points=\"{:.1f},{:.1f} {:.1f},{:.1f} {:.1f},{:.1f}\" fill=\"{}\"/>",
            pixel.x(), pixel.y() - 6, pixel.x() - 5.5, pixel.y() + 4, pixel.x() + 5.5,
            pixel.y() + 4, GEAR_COLOUR);
      } else {
        svg += fmt::format(
            "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4.5\" fill=\"white\" stroke=\"{}\" "
            "stroke-width=\"1.8\"/>",
            pixel.x(), pixel.y(), HULL_COLOUR);
      }
      svg += "</g>\n";
      if (!pixel.allFinite()) continue;
      // No label on a point's symbol, the thrusters' labels placed later included.
      labels.AddSymbol(pixel, 5);
      const auto near = std::find_if(pointSpots.begin(), pointSpots.end(), [&](const auto& spot) {
        return (spot.first - pixel).norm() < LABEL_SPOT;
      });
      if (near == pointSpots.end()) {
        pointSpots.push_back({pixel, {i}});
      } else {
        near->second.push_back(i);
      }
    }
  }
  for (auto& [spot, indices] : pointSpots) {
    std::sort(indices.begin(), indices.end());
    // Each number in its own point's colour, as the legend says: a shared label may name gear and
    // hull points together.
    std::string label, numbers;
    for (std::size_t i : indices) {
      const std::string number = std::to_string(i);
      const bool gear = i < physics::GEAR_POINTS;
      numbers += (label.empty() ? "" : ",") +
                 fmt::format("<tspan fill=\"{}\"{}>{}</tspan>", gear ? GEAR_COLOUR : HULL_COLOUR,
                             gear ? " font-weight=\"bold\"" : "", number);
      label += (label.empty() ? "" : ",") + number;
    }
    const Eigen::Vector2d at =
        labels.Place(spot + Eigen::Vector2d(6, -6), label.size(), LabelPlacer::POINT);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\">{}</text>\n", at.x(),
                       at.y(), numbers);
  }

  // The centre of mass, at the origin of the vessel's axes.
  svg += fmt::format(
      "<g id=\"com-{}-{}\"><circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"white\" "
      "stroke=\"black\" stroke-width=\"1.4\"/>",
      cls, ViewName(view), origin.x(), origin.y());
  svg += fmt::format(
      "<path d=\"M{:.1f} {:.1f} h6 a6 6 0 0 1 -6 6 z M{:.1f} {:.1f} h-6 a6 6 0 0 1 6 -6 z\" "
      "fill=\"black\"/></g>\n",
      origin.x(), origin.y(), origin.x(), origin.y());

  // The thrusters, laid out before the points' labels so that those keep off their arrows.
  for (const ThrusterPlace& t : thrusters) {
    const DrawnThruster& drawn = s.thrusters[t.index];
    std::vector<const char*> colours;
    std::string groups;
    for (int g : drawn.groups) {
      colours.push_back(ColourOf(g));
      groups += (groups.empty() ? "" : " ") + GroupLabel(g);
    }
    if (colours.empty()) colours.push_back(OTHER_GROUP_COLOUR);
    svg += "<g " + Id("thruster", cls, view, t.index) + " class=\"thruster\" data-groups=\"" +
           XmlText(groups) + "\">\n";
    svg += Arrow(t.from, t.direction, TowardViewer(view, drawn.dir), colours);
    const double length = t.direction.norm();
    const Eigen::Vector2d wanted =
        length > 0.2 ? Eigen::Vector2d(t.from + (ARROW + 9) * t.direction / length)
                     : Eigen::Vector2d(t.from + Eigen::Vector2d(9, 4));
    const std::string number = std::to_string(t.index);
    const Eigen::Vector2d label =
        labels.Place(wanted + Eigen::Vector2d(-4, 4), number.size(), LabelPlacer::THRUSTER);
    svg += Text(label.x(), label.y(), number, "font-size=\"10\" fill=\"#333\"");
    svg += "</g>\n";
  }

  // The attachment points: where they are, the direction along which they hold, and their
  // rotation.
  for (std::size_t i = 0; i < s.attachments.size(); ++i) {
    const standin::Attachment& a = s.attachments[i];
    const Eigen::Vector2d at = p.Pixel(a.pos);
    svg += "<g " + Id("attachment", cls, view, i) + " class=\"attachment\">\n";
    // An outline only, larger than the centre of mass: at the origin it rings that symbol
    // instead of hiding it, and an end-on cross or dot shows inside it.
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"14\" height=\"14\" fill=\"none\" stroke=\"{}\" "
        "stroke-width=\"1.8\" transform=\"rotate(45 {:.1f} {:.1f})\"/>\n",
        at.x() - 7, at.y() - 7, ATTACHMENT_COLOUR, at.x(), at.y());
    svg += Arrow(at, p.Direction(a.dir), TowardViewer(view, a.dir), {ATTACHMENT_COLOUR});
    svg += Arrow(at, p.Direction(a.rot), TowardViewer(view, a.rot), {ATTACHMENT_COLOUR}, "3 3");
    svg += "</g>\n";
  }
  return svg;
}

struct LegendRow {
  std::string symbol;  // drawn with its centre at (0, 0)
  std::string text;
};

std::string Legend(const ClassShape& s, double x, double y) {
  std::vector<LegendRow> rows = {
      {fmt::format("<polygon points=\"0,-6 -5.5,4 5.5,4\" fill=\"{}\"/>", GEAR_COLOUR),
       "gear point, one of the first three: mu_lng along"},
      {fmt::format("<circle r=\"4.5\" fill=\"white\" stroke=\"{}\" stroke-width=\"1.8\"/>",
                   HULL_COLOUR),
       "hull point: mu in every direction"},
      {"<rect x=\"-7\" y=\"-5\" width=\"14\" height=\"10\" fill=\"#dbe8f6\" stroke=\"#7ea6d4\"/>",
       "outline the touchdown points span"},
      {"<circle r=\"6\" fill=\"white\" stroke=\"black\"/><path d=\"M0 0 h6 a6 6 0 0 1 -6 6 z M0 0 "
       "h-6 a6 6 0 0 1 6 -6 z\"/>",
       "centre of mass (the origin)"},
      {"<line x1=\"-8\" x2=\"8\" stroke=\"#999\" stroke-dasharray=\"6 4\"/>",
       "size: " + Shortest(s.size) + " m about the origin"},
      {fmt::format("<rect x=\"-5\" y=\"-5\" width=\"10\" height=\"10\" fill=\"none\" "
                   "stroke=\"{}\" stroke-width=\"1.6\" transform=\"rotate(45)\"/>",
                   ATTACHMENT_COLOUR),
       "attachment: direction, rotation dashed"},
      {"<circle r=\"5.5\" fill=\"none\" stroke=\"#333\"/><circle r=\"1.8\" fill=\"#333\"/>",
       "toward the viewer (a cross: away)"},
  };
  // The groups the class's thrusters serve, in the order of the roles.
  std::vector<int> served;
  for (const DrawnThruster& t : s.thrusters) {
    for (int g : t.groups) {
      if (std::find(served.begin(), served.end(), g) == served.end()) served.push_back(g);
    }
  }
  std::sort(served.begin(), served.end());
  for (int g : served) {
    rows.push_back(
        {fmt::format("<line x1=\"-9\" x2=\"9\" stroke=\"{}\" stroke-width=\"3\"/>", ColourOf(g)),
         GroupLabel(g) + " group"});
  }
  const bool ungrouped = std::any_of(s.thrusters.begin(), s.thrusters.end(),
                                     [](const DrawnThruster& t) { return t.groups.empty(); });
  if (ungrouped) {
    rows.push_back({fmt::format("<line x1=\"-9\" x2=\"9\" stroke=\"{}\" stroke-width=\"3\"/>",
                                OTHER_GROUP_COLOUR),
                    "thrusters in no group"});
  }
  std::string svg = Text(x, y, "legend", "font-weight=\"bold\"");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double rowY = y + 20 + ROW * static_cast<double>(i);
    svg += fmt::format("<g transform=\"translate({:.1f} {:.1f})\">", x + 10, rowY - 4) +
           rows[i].symbol + "</g>\n";
    svg += Text(x + 26, rowY, rows[i].text, "font-size=\"12\"");
  }
  const double notes = y + 20 + ROW * static_cast<double>(rows.size()) + 6;
  svg += Text(x, notes, "striped arrows serve several groups", "font-size=\"11\" fill=\"#555\"");
  // Both count from 0: the colour alone says which list a number is in.
  svg += Text(x, notes + 16, "numbers: touchdown points in black (gear) and blue (hull),",
              "font-size=\"11\" fill=\"#555\"");
  svg += Text(x, notes + 30, "thrusters in grey; each list counts from 0",
              "font-size=\"11\" fill=\"#555\"");
  return svg;
}

// A length of 1, 2 or 5 times a power of ten that is about 100 px long.
double ScaleBarLength(double scale) {
  const double raw = 100.0 / scale;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10.0 * power;
}

// One class's block of the drawing, from the top y; its height in *bottom.
std::string DrawClass(const VesselClass& c, const std::string& className, std::size_t cls, double y,
                      double* bottom) {
  const ClassShape& s = c.shape;
  const Extent top = ExtentOf(s, View::TOP), side = ExtentOf(s, View::SIDE),
               front = ExtentOf(s, View::FRONT);
  // One scale: the top and side views share the length, the side and front views the height.
  const double length = std::max(top.high.x(), side.high.x()) - std::min(top.low.x(), side.low.x());
  const double across = front.high.x() - front.low.x();
  const double scale = std::min(MOST_SCALE, (VIEWS_WIDTH - 4 * PAD - GAP) / (length + across));
  Extent lengthwise = side;  // the side and top views over the same length
  lengthwise.low.x() = std::min(top.low.x(), side.low.x());
  lengthwise.high.x() = std::max(top.high.x(), side.high.x());
  Extent topView = top;
  topView.low.x() = lengthwise.low.x();
  topView.high.x() = lengthwise.high.x();
  Extent frontView = front;  // level with the side view
  frontView.low.y() = lengthwise.low.y();
  frontView.high.y() = lengthwise.high.y();

  std::string svg;
  std::string title = className + " as declared for " + c.firstVessel;
  if (c.vessels > 1) {
    title += " and " + std::to_string(c.vessels - 1) +
             (c.vessels == 2 ? " more vessel" : " more vessels");
  }
  svg += Text(MARGIN, y + 24, Shortened(title, MOST_TITLE_CHARACTERS),
              "font-size=\"18\" font-weight=\"bold\"");
  const std::size_t gear = std::min(s.points.size(), physics::GEAR_POINTS);
  svg += Text(MARGIN, y + 46,
              fmt::format("size {:g} m, empty mass {:g} kg, PMI {:g}, {:g}, {:g} m²; ", s.size,
                          s.emptyMass, s.pmi.x, s.pmi.y, s.pmi.z) +
                  fmt::format("{} touchdown points ({} gear, {} hull), {} thrusters, {} {}",
                              s.points.size(), gear, s.points.size() - gear, s.thrusters.size(),
                              s.attachments.size(),
                              s.attachments.size() == 1 ? "attachment" : "attachments"),
              "font-size=\"13\" fill=\"#333\"");

  const double x0 = MARGIN + PAD - scale * lengthwise.low.x();
  const double topY = y + HEADER + PAD + scale * topView.high.y();
  const double topBottom = topY - scale * topView.low.y() + PAD;
  const double sideY = topBottom + GAP + PAD + scale * lengthwise.high.y();
  const double sideRight = x0 + scale * lengthwise.high.x() + PAD;
  const double frontX = sideRight + GAP + PAD - scale * frontView.low.x();
  const double frontRight = frontX + scale * frontView.high.x() + PAD;
  svg += DrawView(c, cls, {View::TOP, x0, topY, scale}, topView);
  svg += DrawView(c, cls, {View::SIDE, x0, sideY, scale}, lengthwise);
  svg += DrawView(c, cls, {View::FRONT, frontX, sideY, scale}, frontView);
  svg += Legend(s, std::max(frontRight, sideRight) + GAP, y + HEADER + 14);

  const double sideBottom = sideY - scale * lengthwise.low.y() + PAD;
  const double bar = ScaleBarLength(scale);
  const Eigen::Vector2d barStart(MARGIN, sideBottom + 22);
  svg += Line(barStart, barStart + Eigen::Vector2d(bar * scale, 0), "black", 2.5);
  svg += Text(barStart.x() + bar * scale + 8, barStart.y() + 4, Shortest(bar) + " m (one scale)",
              "font-size=\"12\"");
  *bottom = sideBottom + 44;
  return svg;
}

}  // namespace

std::string ClassDrawingSvg(const std::vector<SimVessel>& vessels, const std::string& className) {
  std::vector<VesselClass> classes;
  std::unordered_map<std::string, std::size_t> byKey;
  for (const SimVessel& v : vessels) {
    ClassShape shape = ShapeOf(v.host->config);
    const auto [found, fresh] = byKey.emplace(shape.Key(), classes.size());
    if (fresh) classes.push_back({std::move(shape), v.name, 0});
    ++classes[found->second].vessels;
  }
  std::string body;
  double y = 10;
  for (std::size_t i = 0; i < classes.size() && i < MOST_DRAWN_CLASSES; ++i) {
    body += DrawClass(classes[i], className, i, y, &y);
  }
  if (classes.size() > MOST_DRAWN_CLASSES) {
    body += Text(
        MARGIN, y + 10,
        "and " + std::to_string(classes.size() - MOST_DRAWN_CLASSES) + " more classes, not drawn",
        "font-size=\"14\"");
    y += 30;
  }
  const double width = VIEWS_WIDTH + LEGEND_WIDTH + MARGIN;
  return fmt::format(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" "
             "viewBox=\"0 0 {:.0f} {:.0f}\" font-family=\"DejaVu Sans, Arial, sans-serif\" "
             "font-size=\"13\">\n",
             width, y, width, y) +
         fmt::format("<rect width=\"{:.0f}\" height=\"{:.0f}\" fill=\"white\"/>\n", width, y) +
         body + "</svg>\n";
}

}  // namespace simhost
