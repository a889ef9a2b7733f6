// The drawing of what the module declared: every declared item in each of the three views, the
// views' axes as they are labelled, and vessels told apart by what their module declared.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "simhost/outputs/class_drawing.h"
#include "simhost/outputs/orthographic_view.h"
#include "simhost/setup/scenario.h"
#include "standin_host/host.h"
#include "tests/simhost_paths.h"
#include "tests/simhost_run.h"
#include "vessel/tarrock_configuration.h"

namespace {

namespace config = tarrock_configuration;
namespace fs = std::filesystem;

// Each element's id, with its class and the groups a thruster serves, as the SVG holds them.
struct Drawn {
  std::set<std::string> ids;
  std::map<std::string, std::string> classOf, groupsOf;
};

Drawn Parse(const std::string& svg) {
  Drawn drawn;
  static const std::regex element(
      R"re(<g id="([^"]+)"(?: class="([^"]*)")?(?: data-groups="([^"]*)")?)re");
  static const std::regex anyId(R"re(id="([^"]+)")re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), anyId), end; it != end; ++it) {
    drawn.ids.insert((*it)[1]);
  }
  for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
    drawn.classOf[(*it)[1]] = (*it)[2];
    drawn.groupsOf[(*it)[1]] = (*it)[3];
  }
  return drawn;
}

std::string IdOf(const char* item, int cls, const char* view, std::size_t index) {
  return std::string(item) + "-" + std::to_string(cls) + "-" + view + "-" + std::to_string(index);
}

class Drawing : public SimhostRun {};

TEST_F(Drawing, EveryDeclaredPointThrusterAndAttachmentAppearsInEachView) {
  const fs::path file = folder / "tarrock.svg";
  RunForSummary({"--vessels", "3", "--duration", "0.01", "--draw", file.string()});
  EXPECT_NE(last.out.find("drawing written to " + file.string()), std::string::npos);
  const std::string svg = Contents(file);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_NE(svg.find(">Tarrock as declared for Tarrock1 and 2 more vessels<"), std::string::npos);
  const Drawn drawn = Parse(svg);

  for (const char* view : {"top", "side", "front"}) {
    SCOPED_TRACE(view);
    for (std::size_t i = 0; i < config::TOUCHDOWN_POINT_COUNT; ++i) {
      const std::string id = IdOf("touchdown", 0, view, i);
      ASSERT_TRUE(drawn.ids.count(id)) << id;
      EXPECT_EQ(drawn.classOf.at(id), i < 3 ? "touchdown gear" : "touchdown hull") << id;
    }
    for (std::size_t i = 0; i < config::THRUSTER_COUNT; ++i) {
      const std::string id = IdOf("thruster", 0, view, i);
      ASSERT_TRUE(drawn.ids.count(id)) << id;
      // The roles of the groups it is a member of, in their order of creation.
      std::string groups;
      for (const config::ThrusterGroupRow& g : config::THRUSTER_GROUPS) {
        for (int m = 0; m < g.memberCount; ++m) {
          if (static_cast<std::size_t>(g.members[m]) == i) {
            groups += (groups.empty() ? "" : " ") + std::string(simhost::GroupName(g.type));
          }
        }
      }
      EXPECT_EQ(drawn.groupsOf.at(id), groups) << id;
    }
    EXPECT_TRUE(drawn.ids.count(IdOf("attachment", 0, view, 0)));
    EXPECT_FALSE(drawn.ids.count(IdOf("attachment", 0, view, 1)));
    for (const char* item : {"com", "size", "outline"}) {
      EXPECT_TRUE(drawn.ids.count(std::string(item) + "-0-" + view)) << item;
    }
    EXPECT_FALSE(drawn.ids.count(IdOf("touchdown", 0, view, config::TOUCHDOWN_POINT_COUNT)));
    EXPECT_FALSE(drawn.ids.count(IdOf("thruster", 0, view, config::THRUSTER_COUNT)));
  }
  EXPECT_FALSE(drawn.ids.count("com-1-top")) << "three vessels of one class are drawn once";
}

// The numbers beside points and thrusters, each as a box about as large as its text.
struct NumberLabel {
  double x, y;  // the baseline's left end
  std::string text;
  bool Meets(const NumberLabel& o) const {
    const double width = 6.0 * static_cast<double>(text.size());
    const double otherWidth = 6.0 * static_cast<double>(o.text.size());
    // Side by side they keep a gap, or "10" beside "8" reads as 108.
    constexpr double GAP = 2.0;
    return x < o.x + otherWidth + GAP && o.x < x + width + GAP && y - 8 < o.y && o.y - 8 < y;
  }
};

// A thruster's shaft in one view.
struct Shaft {
  std::string view;
  std::size_t thruster;
  Eigen::Vector2d from, to;
};

// What makes a drawing hard to read: numbers that run together or overlap, two thrusters'
// arrows on one line that read as one arrow with two heads, the centre of mass hidden under the
// attachment, and a legend silent about the two numberings.
TEST_F(Drawing, NumbersArrowsAndSymbolsStayApart) {
  const fs::path file = folder / "tarrock.svg";
  RunForSummary({"--duration", "0.01", "--draw", file.string()});
  const std::string svg = Contents(file);

  // A point's number is in its own colour, as the legend says, in a label it shares or not.
  static const std::regex number(
      R"re(<text x="([-0-9.]+)" y="([-0-9.]+)" font-size="1[01]"[^>]*>((?:[0-9,]|<tspan [^>]*>|</tspan>)+)</text>)re");
  static const std::regex pointNumber(
      R"re(<tspan fill="([^"]+)"( font-weight="bold")?>([0-9]+)<)re");
  static const std::regex tag("<[^>]*>");
  std::vector<NumberLabel> labels;
  std::size_t shared = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), number), end; it != end; ++it) {
    const std::string content = (*it)[3];
    labels.push_back(
        {std::stod((*it)[1]), std::stod((*it)[2]), std::regex_replace(content, tag, "")});
    shared += labels.back().text.find(',') != std::string::npos ? 1 : 0;
    for (std::sregex_iterator n(content.begin(), content.end(), pointNumber); n != end; ++n) {
      const bool gear = std::stoul((*n)[3]) < 3;
      EXPECT_EQ((*n)[1], gear ? "#111111" : "#1f5fa8") << content;
      EXPECT_EQ((*n)[2].matched, gear) << "bold for the gear only: " << content;
    }
  }
  ASSERT_GT(labels.size(), 3 * config::THRUSTER_COUNT);
  EXPECT_GT(shared, 0u) << "a label shared by gear and hull points, as Tarrock's are";
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(labels[i].Meets(labels[j]))
          << labels[i].text << " at " << labels[i].x << "," << labels[i].y << " meets "
          << labels[j].text << " at " << labels[j].x << "," << labels[j].y;
    }
  }

  // No number stands on a touchdown point's symbol.
  static const std::regex hull(
      R"re(class="touchdown hull"><circle cx="([-0-9.]+)" cy="([-0-9.]+)")re");
  static const std::regex gear(
      R"re(class="touchdown gear"><polygon points="([-0-9.]+),([-0-9.]+) )re");
  std::vector<Eigen::Vector2d> points;
  for (std::sregex_iterator it(svg.begin(), svg.end(), hull), end; it != end; ++it) {
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  for (std::sregex_iterator it(svg.begin(), svg.end(), gear), end; it != end; ++it) {
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2]) + 6});  // the apex is 6 px up
  }
  ASSERT_EQ(points.size(), 3 * std::size(config::TOUCHDOWN_POINTS));
  for (const NumberLabel& label : labels) {
    for (const Eigen::Vector2d& point : points) {
      EXPECT_FALSE(point.x() > label.x - 3 &&
                   point.x() < label.x + 6.0 * static_cast<double>(label.text.size()) + 3 &&
                   point.y() > label.y - 11 && point.y() < label.y + 3)
          << label.text << " at " << label.x << "," << label.y << " on the point at " << point.x()
          << "," << point.y();
    }
  }

  static const std::regex shaft(
      R"re(<g id="thruster-0-(\w+)-(\d+)"[^\n]*\n<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
  std::vector<Shaft> shafts;
  for (std::sregex_iterator it(svg.begin(), svg.end(), shaft), end; it != end; ++it) {
    shafts.push_back({(*it)[1],
                      std::stoul((*it)[2]),
                      {std::stod((*it)[3]), std::stod((*it)[4])},
                      {std::stod((*it)[5]), std::stod((*it)[6])}});
  }
  ASSERT_GT(shafts.size(), config::THRUSTER_COUNT);
  for (const Shaft& a : shafts) {
    for (const Shaft& b : shafts) {
      if (a.view != b.view || a.thruster >= b.thruster) continue;
      const Eigen::Vector2d u = (a.to - a.from).normalized(), v = (b.to - b.from).normalized();
      const Eigen::Vector2d offset = b.from - a.from;
      const bool parallel = std::abs(u.x() * v.y() - u.y() * v.x()) < 0.1;
      const bool oneLine = std::abs(u.x() * offset.y() - u.y() * offset.x()) < 2.0;
      const double start = u.dot(offset), end = start + u.dot(b.to - b.from);
      const double length = (a.to - a.from).norm();
      const bool overlap = std::max(start, end) > 0.0 && std::min(start, end) < length;
      EXPECT_FALSE(parallel && oneLine && overlap)
          << a.view << ": thrusters " << a.thruster << " and " << b.thruster << " on one line";
    }
  }

  // The attachment's diamond is an outline, so that the centre of mass shows through it.
  static const std::regex diamond(
      R"re(<g id="attachment-0-\w+-0" class="attachment">\n<rect [^>]*fill="none")re");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(svg.begin(), svg.end(), diamond), std::sregex_iterator()),
      3);
  EXPECT_NE(svg.find("numbers: touchdown points in black (gear) and blue (hull),"),
            std::string::npos);
  EXPECT_NE(svg.find("thrusters in grey; each list counts from 0"), std::string::npos);
}

// Every text that starts at its x ends inside the drawing, at a generous width per character
// (DejaVu Sans averages about 0.6 of the font size; 0.62 allows for wide letters).
TEST_F(Drawing, EveryTextEndsInsideTheDrawing) {
  const fs::path file = folder / "tarrock.svg";
  RunForSummary({"--duration", "0.01", "--draw", file.string()});
  const std::string svg = Contents(file);
  static const std::regex size(R"re(<svg [^>]*width="([0-9.]+)")re");
  std::smatch width;
  ASSERT_TRUE(std::regex_search(svg, width, size));
  static const std::regex text(R"re(<text x="([-0-9.]+)" y="[-0-9.]+"([^>]*)>([^<]*)</text>)re");
  std::size_t texts = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it, ++texts) {
    const std::string style = (*it)[2];
    if (style.find("text-anchor") != std::string::npos) continue;
    std::smatch font;
    const double fontSize =
        std::regex_search(style, font, std::regex(R"re(font-size="([0-9.]+)")re"))
            ? std::stod(font[1])
            : 13.0;
    const double right =
        std::stod((*it)[1]) + 0.62 * fontSize * static_cast<double>((*it)[3].length());
    EXPECT_LE(right, std::stod(width[1])) << (*it)[3];
  }
  EXPECT_GT(texts, 50u);
}

TEST_F(Drawing, AModuleThatDeclaresNothingIsDrawnAsAPoint) {
  const fs::path root = RootWithModule(folder / "root", SIMHOST_FIXTURES, "LoggingModule");
  const fs::path file = folder / "nothing.svg";
  RunForSummary({"--root", root.string(), "--module", "LoggingModule", "--duration", "0.01",
                 "--draw", file.string()});
  const std::string svg = Contents(file);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  const Drawn drawn = Parse(svg);
  EXPECT_TRUE(drawn.ids.count("com-0-front"));
  EXPECT_FALSE(drawn.ids.count("touchdown-0-top-0"));
}

// Looking at a vessel whose nose points along z, right along x and up along y.
TEST(OrthographicView, EachViewShowsTheAxesItsTitleSays) {
  using simhost::OnPage;
  using simhost::TowardViewer;
  using simhost::View;
  const VECTOR3 right{1, 0, 0}, up{0, 1, 0}, nose{0, 0, 1};
  // From above, nose to the right: the right side lies down the page; up comes at the viewer.
  EXPECT_EQ(OnPage(View::TOP, nose), Eigen::Vector2d(1, 0));
  EXPECT_EQ(OnPage(View::TOP, right), Eigen::Vector2d(0, -1));
  EXPECT_GT(TowardViewer(View::TOP, up), 0);
  // From the right side, nose to the right: up is up; the right side faces the viewer.
  EXPECT_EQ(OnPage(View::SIDE, nose), Eigen::Vector2d(1, 0));
  EXPECT_EQ(OnPage(View::SIDE, up), Eigen::Vector2d(0, 1));
  EXPECT_GT(TowardViewer(View::SIDE, right), 0);
  // From ahead: the vessel's right lies on the page's left; the nose faces the viewer.
  EXPECT_EQ(OnPage(View::FRONT, right), Eigen::Vector2d(-1, 0));
  EXPECT_EQ(OnPage(View::FRONT, up), Eigen::Vector2d(0, 1));
  EXPECT_GT(TowardViewer(View::FRONT, nose), 0);
}

TEST(OrthographicView, TheOutlineHoldsTheCornersOnly) {
  const std::vector<Eigen::Vector2d> outline =
      simhost::ConvexOutline({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {1, 0}, {2, 2}, {0.5, 1.5}});
  const std::vector<Eigen::Vector2d> corners = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_EQ(outline, corners);
  EXPECT_EQ(simhost::ConvexOutline({{0, 0}, {1, 1}, {2, 2}}).size(), 2u) << "on a line";
}

// Vessels fall into classes by what their module declared, however many there are.
TEST(ClassDrawing, VesselsThatDeclaredDifferentlyAreDrawnApart) {
  standin::Reset();
  std::vector<simhost::SimVessel> vessels;
  const std::size_t count = simhost::MOST_DRAWN_CLASSES + 3;
  for (std::size_t i = 0; i < count; ++i) {
    const OBJHANDLE handle = standin::CreateVessel("V" + std::to_string(i));
    standin::HostVessel& host = standin::VesselOf(handle);
    // The first two alike; each further one a size of its own.
    host.config.size = i < 2 ? 1.0 : static_cast<double>(i);
    host.config.touchdownPoints.assign(std::begin(config::TOUCHDOWN_POINTS),
                                       std::end(config::TOUCHDOWN_POINTS));
    simhost::SimVessel& v = vessels.emplace_back();
    v.name = host.name;
    v.host = &host;
  }
  const std::string svg = simhost::ClassDrawingSvg(vessels, "Tarrock");
  const Drawn drawn = Parse(svg);
  EXPECT_NE(svg.find(">Tarrock as declared for V0 and 1 more vessel<"), std::string::npos);
  EXPECT_NE(svg.find(">Tarrock as declared for V2<"), std::string::npos);
  for (std::size_t c = 0; c < simhost::MOST_DRAWN_CLASSES; ++c) {
    EXPECT_TRUE(drawn.ids.count(IdOf("touchdown", static_cast<int>(c), "side", 0))) << c;
  }
  EXPECT_FALSE(
      drawn.ids.count(IdOf("touchdown", static_cast<int>(simhost::MOST_DRAWN_CLASSES), "side", 0)));
  EXPECT_NE(svg.find("and 2 more classes, not drawn"), std::string::npos);
  standin::Reset();
}

}  // namespace
