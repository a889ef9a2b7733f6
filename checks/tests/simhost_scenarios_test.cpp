// The scenarios in scenarios/, each run by simhost to the outcome it is written for, and scenario
// files that are wrong, each refused before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/simhost_paths.h"
#include "tests/simhost_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double DEG = std::numbers::pi / 180.0;

class Scenarios : public SimhostRun {
 protected:
  Json RunScenario(const char* file, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--scenario", (fs::path(SCENARIOS_FOLDER) / file).string()});
    return RunForSummary(args);
  }
};

// A time as the report's column writes it for a step of 1 ms, and as the plot's labels do.
std::string ReportTime(const Json& time, const char* format = "%10.3f s") {
  char text[32];
  std::snprintf(text, sizeof text, format, time.get<double>());
  return text;
}

std::vector<Json> VesselsOf(const Json& summary) {
  return summary.at("vessels").get<std::vector<Json>>();
}

// The written default road is the road simhost takes without options.
TEST_F(Scenarios, TheDefaultRoadIsTheRoadWithoutOptions) {
  const Json written = RunScenario("default_road.toml");
  const Json fromOptions = RunForSummary({});
  ExpectLandedUpright(written.at("vessels").at(0));
  EXPECT_EQ(written.at("vessels"), fromOptions.at("vessels"));
  EXPECT_EQ(written.at("steps"), fromOptions.at("steps"));
}

// The ground is the same in every direction: turned by 45 degrees more each, the vessels land
// turned by as much more.
TEST_F(Scenarios, AFleetAtSpreadHeadingsLandsAlikeTurnedByItsHeadings) {
  const std::vector<Json> vessels = VesselsOf(RunScenario("fleet_headings.toml"));
  ASSERT_EQ(vessels.size(), 8u);
  const double firstTurn = vessels[0].at("heading").get<double>();
  for (std::size_t i = 0; i < vessels.size(); ++i) {
    EXPECT_EQ(vessels[i].at("name"), "Fleet" + std::to_string(i + 1));
    ExpectLandedUpright(vessels[i]);
    const double turn =
        vessels[i].at("heading").get<double>() - 45.0 * DEG * static_cast<double>(i);
    EXPECT_NEAR(std::remainder(turn - firstTurn, 2 * std::numbers::pi), 0.0, 1e-4) << i;
    EXPECT_EQ(vessels[i].at("landedStep"), vessels[0].at("landedStep"));
  }
}

// Released upside down, it falls on its hull, comes to rest lying on it, and the module sets it
// upright.
TEST_F(Scenarios, ACapsizedVesselComesToRestOnItsHullAndIsSetUpright) {
  const fs::path trace = folder / "capsized.csv";
  const Json vessel = RunScenario("capsized.toml", {"--trace", trace.string()}).at("vessels").at(0);
  ExpectLandedUpright(vessel);
  for (const Json& point : vessel.at("touchdownPoints")) {
    EXPECT_GE(point.get<int>(), 3) << "the hull touches first, not the gear";
  }
  EXPECT_GT(vessel.at("landedAt").get<double>(), vessel.at("touchdownAt").get<double>() + 0.5)
      << "it rocks on its hull before it comes to rest";

  // The step before the landing: on the ground, still on its back.
  const auto before = static_cast<std::size_t>(vessel.at("landedStep").get<double>()) - 1;
  std::ifstream rows(trace);
  std::string row;
  std::getline(rows, row);
  bool seen = false;
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::stringstream fields(row);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    if (cells.at(0) != std::to_string(before)) continue;
    seen = true;
    EXPECT_GT(std::stod(cells.at(7)), 90.0) << "tilt: " << row;
    EXPECT_EQ(cells.at(10), "1") << "ground contact: " << row;
  }
  EXPECT_TRUE(seen);
}

// At 85% the up thrusters hold it where it was released; let go at 3 s, it falls freely. The
// second falls for a second, coasts at that speed for another while its thrust holds, then falls
// on; the third, whose schedule is empty, falls at once. Schedules that leaked from one vessel to
// another would move the times.
TEST_F(Scenarios, AVesselHeldHoveringByItsUpGroupFallsWhenReleasedAndLandsUpright) {
  const std::vector<Json> vessels = VesselsOf(RunScenario("hover_then_release.toml"));
  ASSERT_EQ(vessels.size(), 3u);
  const Json& hoverer = vessels[0];
  const Json& checked = vessels[1];
  const Json& dropped = vessels[2];
  for (const Json& v : vessels) ExpectLandedUpright(v);
  const double gravity = 0.2, drop = 4.0 - REST_HEIGHT;
  const double fall = std::sqrt(2 * drop / gravity);
  const double speed = gravity * 1.0, left = drop - gravity / 2 - speed * 1.0;
  const double checkedFall =
      2.0 + (std::sqrt(speed * speed + 2 * gravity * left) - speed) / gravity;
  EXPECT_NEAR(hoverer.at("touchdownAt").get<double>(), 3.0 + fall, 0.01);
  EXPECT_EQ(hoverer.at("touchdownPoints"), Json({1, 2})) << "level: both rear feet at once";
  EXPECT_NEAR(checked.at("touchdownAt").get<double>(), checkedFall, 0.01);
  EXPECT_NEAR(dropped.at("touchdownAt").get<double>(), fall, 0.01);
}

// The lines of the report that hold those words.
std::vector<std::string> LinesWith(const std::string& text, const std::string& words) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(words) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Landed, it lifts off once its up group outweighs it, from where it stood; it falls back, comes
// to rest and is set down upright a second time. The trace shows each change of the landed bit,
// and the report, the summary and the plot tell each, with its own time and place.
TEST_F(Scenarios, ALandedVesselLiftsOffUnderThrustAndIsSetDownAgain) {
  const fs::path trace = folder / "hop.csv", plot = folder / "hop.svg";
  const Json vessel = RunScenario("lift_off_and_land_again.toml",
                                  {"--trace", trace.string(), "--plot", plot.string()})
                          .at("vessels")
                          .at(0);
  ExpectLandedUpright(vessel);
  struct Change {
    double time, height;
    std::string landed;
  };
  std::vector<Change> changes;
  double highest = 0.0;
  std::ifstream rows(trace);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::stringstream fields(row);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    const double time = std::stod(cells.at(1)), height = std::stod(cells.at(5));
    if (changes.empty() || changes.back().landed != cells.at(11)) {
      changes.push_back({time, height, cells.at(11)});
    }
    if (time > 4.0) highest = std::max(highest, height);
  }
  ASSERT_EQ(changes.size(), 4u) << "released, landed, lifted off, landed again";
  EXPECT_EQ(changes[1].landed, "1");
  EXPECT_LT(changes[1].time, 4.0) << "landed before the burn";
  EXPECT_EQ(changes[2].landed, "0");
  EXPECT_NEAR(changes[2].time, 4.001, 1e-9) << "lifted off in the burn's first step";
  EXPECT_NEAR(changes[2].height, REST_HEIGHT, 1e-3) << "from where it stood";
  EXPECT_GT(highest, REST_HEIGHT + 0.2);
  EXPECT_EQ(changes[3].landed, "1");
  EXPECT_GT(changes[3].time, 8.0) << "set down again after the burn";
  EXPECT_EQ(changes[3].height, REST_HEIGHT);

  const Json& told = vessel.at("landedChanges");
  ASSERT_EQ(told.size(), 3u) << told;
  for (std::size_t k = 0; k < told.size(); ++k) {
    EXPECT_EQ(told[k].at("landed").get<bool>(), changes[k + 1].landed == "1") << k;
    EXPECT_NEAR(told[k].at("at").get<double>(), changes[k + 1].time, 1e-9) << k;
    EXPECT_NEAR(told[k].at("height").get<double>(), REST_HEIGHT, 1e-6) << k;
  }
  EXPECT_EQ(told[2].at("longitude"), vessel.at("longitude")) << "the second landing is the last";

  // Each line with its own moment, none left out.
  const auto lineOf = [&](const char* event) {
    const std::vector<std::string> lines = LinesWith(last.out, event);
    EXPECT_EQ(lines.size(), 1u) << event << "\n" << last.out;
    return lines.empty() ? std::string() : lines[0];
  };
  const std::string landed = lineOf("s  landed       height"),
                    liftedOff = lineOf("s  lifted off   from height"),
                    again = lineOf("s  landed again height");
  EXPECT_EQ(landed.find(ReportTime(told[0].at("at"))), 0u) << landed;
  EXPECT_EQ(liftedOff.find(ReportTime(told[1].at("at"))), 0u) << liftedOff;
  EXPECT_EQ(again.find(ReportTime(told[2].at("at"))), 0u) << again;
  EXPECT_EQ(LinesWith(last.out, "upright: up axis").size(), 2u) << last.out;
  EXPECT_TRUE(LinesWith(last.out, "not landed").empty()) << last.out;

  const std::string svg = Contents(plot);
  EXPECT_NE(svg.find("Hopper: released, touched down, landed, lifted off, landed again"),
            std::string::npos);
  EXPECT_NE(svg.find(">lifted off " + ReportTime(told[1].at("at"), "%.3f s")), std::string::npos);
  EXPECT_NE(svg.find(">lifted off</text>"), std::string::npos) << "the legend's key";
}

// Pushed forward as it lifts off, it comes down elsewhere: each landing is told at its own place,
// not the first at the second's.
TEST_F(Scenarios, EachLandingIsToldAtItsOwnPlace) {
  const Json vessel =
      RunForSummary({"--gravity", "0.2",    "--radius",   "250000",     "--height",   "2",
                     "--pitch",   "0",      "--bank",     "0",          "--velocity", "0,0,0",
                     "--spin",    "0,0,0",  "--duration", "30",         "--linger",   "2",
                     "--fire",    "up:4:8", "--fire",     "forward:4:6"})
          .at("vessels")
          .at(0);
  const Json& told = vessel.at("landedChanges");
  ASSERT_EQ(told.size(), 3u) << told;
  const double apart =
      std::hypot(told[2].at("longitude").get<double>() - told[0].at("longitude").get<double>(),
                 told[2].at("latitude").get<double>() - told[0].at("latitude").get<double>());
  EXPECT_GT(apart * 250000.0, 1.0) << "it came down elsewhere";
  const std::vector<std::string> first = LinesWith(last.out, "s  landed       height"),
                                 again = LinesWith(last.out, "s  landed again height");
  ASSERT_EQ(first.size(), 1u) << last.out;
  ASSERT_EQ(again.size(), 1u) << last.out;
  EXPECT_NE(first[0].find("at 28.500000°N 80.600000°W"), std::string::npos) << first[0];
  EXPECT_EQ(again[0].find("at 28.500000°N 80.600000°W"), std::string::npos) << again[0];
}

// The linger after a landing does not cut the burns scheduled after it: each is run, lifts the
// vessel off, and the linger counts again from the landing after the last. A burn that no step
// fires in, one that ends where it starts or one between two steps' starts, is not waited for.
TEST_F(Scenarios, BurnsAfterTheLandingAreRunBeforeTheLingerEnds) {
  const Json summary = RunForSummary({"--gravity",  "0.2",
                                      "--radius",   "250000",
                                      "--height",   "2",
                                      "--pitch",    "0",
                                      "--bank",     "0",
                                      "--velocity", "0,0,0",
                                      "--spin",     "0,0,0",
                                      "--duration", "60",
                                      "--linger",   "1",
                                      "--fire",     "up:14:15",
                                      "--fire",     "up:20:21",
                                      "--fire",     "up:40:40",
                                      "--fire",     "up:40.0001:40.0002"});
  const Json& told = summary.at("vessels").at(0).at("landedChanges");
  ASSERT_EQ(told.size(), 5u) << told;
  EXPECT_NEAR(told[1].at("at").get<double>(), 14.001, 1e-9);
  EXPECT_NEAR(told[3].at("at").get<double>(), 20.001, 1e-9);
  EXPECT_NEAR(summary.at("time").get<double>(), told[4].at("at").get<double>() + 1.0, 1e-9);
  const std::string indent(27, ' ');
  EXPECT_EQ(LinesWith(last.out, "burn of"),
            (std::vector<std::string>{
                indent + "burn of up from 40 to 40 s not run: no step starts within it, one each "
                         "0.001 s",
                indent + "burn of up from 40.0001 to 40.0002 s not run: no step starts within it, "
                         "one each 0.001 s"}))
      << last.out;
}

// The duration does end a run before its burns, and a burn may fall between two steps' starts,
// where no step fires it: the report names each burn cut short or not run.
TEST_F(Scenarios, BurnsPastTheRunsEndOrBetweenStepsAreNamed) {
  const Json summary = RunForSummary({"--gravity", "0.2",      "--radius",   "250000",
                                      "--height",  "2",        "--pitch",    "0",
                                      "--bank",    "0",        "--velocity", "0,0,0",
                                      "--spin",    "0,0,0",    "--duration", "14.5",
                                      "--fire",    "up:14:15", "--fire",     "up:20:21",
                                      "--fire",    "up:1:2",   "--fire",     "up:1.0001:1.0009",
                                      "--fire",    "up:5:5",   "--fire",     "up:14.499:14.5"});
  const std::string indent(27, ' ');
  EXPECT_EQ(LinesWith(last.out, "burn of"),
            (std::vector<std::string>{
                indent + "burn of up from 14 to 15 s cut short: the run ends at 14.500 s",
                indent + "burn of up from 20 to 21 s not run: the run ends at 14.500 s",
                indent + "burn of up from 1.0001 to 1.0009 s not run: no step starts within it, "
                         "one each 0.001 s",
                indent + "burn of up from 5 to 5 s not run: no step starts within it, one each "
                         "0.001 s"}))
      << last.out;
  // The summary tells them alike, for a program that reads it.
  std::vector<std::string> told;
  for (const Json& b : summary.at("vessels").at(0).at("burnsNotFlown")) {
    told.push_back(b.at("start").dump() + " " + b.at("shortfall").get<std::string>());
  }
  EXPECT_EQ(told, (std::vector<std::string>{"14.0 cut short", "20.0 not run", "1.0001 no step",
                                            "5.0 no step"}));
}

// Nine decimals for a step of 1 ns make the time 11 places wide: the column and the lines below
// it widen with it.
TEST_F(Scenarios, ATinyStepWidensTheTimeColumn) {
  RunForSummary({"--step", "1e-9", "--duration", "1e-6", "--fire", "up:0:1"});
  EXPECT_EQ(LinesWith(last.out, "released").at(0).rfind("0.000000000 s  released     ", 0), 0u)
      << last.out;
  EXPECT_EQ(LinesWith(last.out, "not landed").at(0).rfind("0.000001000 s  not landed   ", 0), 0u)
      << last.out;
  EXPECT_EQ(LinesWith(last.out, "burn of"),
            std::vector<std::string>{std::string(28, ' ') +
                                     "burn of up from 0 to 1 s cut short: the run ends at "
                                     "0.000001000 s"})
      << last.out;
}

// Cut short while it flies, the run says so: the report ends in flight, the summary is not
// landed, and the plot's title says how the run ended.
TEST_F(Scenarios, ARunThatEndsInFlightAfterALiftOffSaysSo) {
  const fs::path plot = folder / "hop.svg";
  const Json vessel =
      RunScenario("lift_off_and_land_again.toml", {"--duration", "6", "--plot", plot.string()})
          .at("vessels")
          .at(0);
  EXPECT_FALSE(vessel.at("landed").get<bool>());
  ASSERT_EQ(vessel.at("landedChanges").size(), 2u);
  EXPECT_FALSE(vessel.at("landedChanges").at(1).at("landed").get<bool>());
  EXPECT_EQ(LinesWith(last.out, "s  lifted off   from").size(), 1u) << last.out;
  const std::vector<std::string> end = LinesWith(last.out, "s  not landed   height");
  ASSERT_EQ(end.size(), 1u) << last.out;
  EXPECT_EQ(end[0].find("     6.000 s"), 0u) << end[0];
  EXPECT_NE(Contents(plot).find("Hopper: released, touched down, landed, lifted off, not landed "
                                "at the end"),
            std::string::npos);
}

TEST_F(Scenarios, VesselsAtThePolesAndAcrossTheDateLineLandUpright) {
  const std::vector<Json> vessels = VesselsOf(RunScenario("pole_and_date_line.toml"));
  ASSERT_EQ(vessels.size(), 8u);
  int east = 0, west = 0;
  for (const Json& v : vessels) ExpectLandedUpright(v);
  EXPECT_GT(vessels[0].at("latitude").get<double>(), 89.99 * DEG);
  EXPECT_LT(vessels[1].at("latitude").get<double>(), -89.99 * DEG);
  for (std::size_t i = 2; i < vessels.size(); ++i) {
    const double longitude = vessels[i].at("longitude").get<double>();
    EXPECT_GT(std::abs(longitude), 179.99 * DEG) << vessels[i].at("name");
    (longitude > 0 ? east : west) += 1;
  }
  EXPECT_GT(east, 0);
  EXPECT_GT(west, 0);
}

// The run-wide values of the command line override the file's; its vessels stay the file's.
TEST_F(Scenarios, TheCommandLineOverridesTheFilesRunWideValues) {
  const Json summary = RunScenario("fleet_headings.toml", {"--duration", "0.5", "--step", "0.002"});
  EXPECT_EQ(summary.at("step"), 0.002);
  EXPECT_EQ(summary.at("time"), 0.5);
  EXPECT_EQ(summary.at("vessels").size(), 8u);
}

struct BadFile {
  std::string text;
  std::string problem;  // after "simhost: FILE"
};

TEST_F(Scenarios, ABadFileStopsTheRunWithStatus2AndOneLineWhereAndWhat) {
  const BadFile files[] = {
      {"duration = 1\n[[vessel]]\nlatitud = 3\n", ":3:1: unknown key 'latitud' in [[vessel]]"},
      {"[[vessel]]\nheight = \"high\"\n",
       ":2:10: height needs a number of at most 1e+07, got text"},
      {"[[vessel]]\nlatitude = 90.5\n", ":2:12: latitude needs a number from -90 to 90, got 90.5"},
      {"[[vessel]]\nlongitude = 540\n",
       ":2:13: longitude needs a number from -180 to 180, got 540"},
      {"[planet]\ngravity = -1\n[[vessel]]\n", ":2:11: gravity needs a number from 0 to 10000"},
      {"step = nan\n[[vessel]]\n", ":1:8: step needs a number above 0 and at most 0.01, got nan"},
      {"[[vessel]]\nbase = \"A\"\ncount = 100001\n", ":3:9: count needs a whole number from 1"},
      // As written: its double would be 9223372036854775808.
      {"[[vessel]]\nbase = \"A\"\ncount = 0x7fffffffffffffff\n",
       ":3:9: count needs a whole number from 1 to 100000, got 9223372036854775807"},
      {"[[vessel]]\nspin = [1, 2]\n", ":2:8: spin needs three numbers"},
      {"[[vessel]]\nname = \"A2\"\n[[vessel]]\nbase = \"A\"\ncount = 2\n",
       ":3:1: two vessels are named 'A2', here and at "},
      {"[[vessel]]\n[[vessel.fire]]\ngroup = \"up\"\nstart = 1\nend = 0.5\n",
       ":5:7: end needs a number of at least the start, 1, got 0.5"},
      {"[[vessel]]\n[[vessel.fire]]\ngroup = \"up\"\nstart = 0\nend = 1\nlevel = 2\n",
       ":6:9: level needs a number from 0 to 1, got 2"},
      // A terminal would act on them: turn red, or take a new line for a name's second half.
      {"[[vessel]]\nname = \"A\\u0001B\\u001b[31mRED\"\n",
       ":2:8: name needs text without control characters, and byte 2 is U+0001"},
      {"[[vessel]]\nbase = \"A\\u009b31m\"\n",
       ":2:8: base needs text without control characters, and byte 2 is U+009B"},
      {"[[vessel]\n", ":1:"},
      {"duration = 1\n", ": declares no vessel"},
      {"vessel = []\n", ": declares no vessel"},
      {"step = 1e-300\n[[vessel]]\n", ": duration 30 at step 1e-300 takes more than"},
      {"[[vessel]]\nvelocity = [0, 0, -2000]\n", ":1:1: released at velocity 0,0,-2000"},
      // Refused before the reader sees it, which does not handle such a character there.
      {"[[vessel]]\nlatitude = 9\u00b2\n",
       ":2:13: a character beyond ASCII outside a string or a comment"},
  };
  const fs::path file = folder / "bad.toml", summary = folder / "summary.json";
  for (const BadFile& bad : files) {
    SCOPED_TRACE(bad.problem);
    std::ofstream(file) << bad.text;
    std::ofstream(summary) << "an earlier run's";
    const Outcome o = Run({"--scenario", file.string(), "--json", summary.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("simhost: " + file.string() + bad.problem, 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(Contents(summary), "an earlier run's");
  }
}

struct SourcedProblem {
  const char* text;  // the file's
  std::vector<std::string> options;
  std::string problem;  // the line after "simhost: ", FILE standing for the file's path
};

// Values that are each fine but wrong together are named by where each came from: an option as
// the option, a key of the file as its key, after the file's name whenever one is named. A value
// of the file out of its bounds is refused even where an option replaces it: a file is checked
// whole, as it would run alone.
TEST_F(Scenarios, AProblemNamesEachValueByWhereItCameFrom) {
  const SourcedProblem cases[] = {
      {"step = 0.01\n[[vessel]]\n",
       {"--gravity", "60"},
       "FILE: step 0.01 in a --gravity of 60 m/s² lets gravity add 0.6 m/s a step"},
      {"[planet]\ngravity = 60\n[[vessel]]\n",
       {"--step", "0.01"},
       "FILE: --step 0.01 in a gravity of 60 m/s² lets gravity add 0.6 m/s a step"},
      {"step = 0.001\n[planet]\ngravity = 1\n[[vessel]]\n",
       {"--step", "0.01", "--gravity", "60"},
       "--step 0.01 in a --gravity of 60 m/s² lets gravity add 0.6 m/s a step"},
      {"[[vessel]]\nvelocity = [0, 0, -500]\n",
       {"--step", "0.005"},
       "FILE:1:1: released at velocity 0,0,-500 from height 3, a vessel reaches 500 m/s, more "
       "than 1 m in a --step of 0.005 s"},
      {"step = 1\n[[vessel]]\n",
       {"--step", "0.001"},
       "FILE:1:8: step needs a number above 0 and at most 0.01, got 1"},
  };
  const fs::path file = folder / "s.toml";
  for (const SourcedProblem& c : cases) {
    SCOPED_TRACE(c.problem);
    std::ofstream(file) << c.text;
    std::vector<std::string> args = {"--scenario", file.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome o = Run(args);
    std::string problem = c.problem;
    if (problem.rfind("FILE", 0) == 0) problem.replace(0, 4, file.string());
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.rfind("simhost: " + problem, 0), 0u) << o.err;
  }
  // Beyond the bound by a rounding, it says by how much.
  const Outcome o = Run({"--gravity", "50.00000000000001", "--step", "0.01"});
  EXPECT_NE(o.err.find("lets gravity add 0.5000000000000001 m/s a step, more than the 0.5 m/s"),
            std::string::npos)
      << o.err;
}

// An empty schedule is no burn, as a schedule left out is.
TEST_F(Scenarios, AnEmptyScheduleIsNoBurn) {
  const fs::path file = folder / "calm.toml";
  std::ofstream(file) << "duration = 0.5\n[[vessel]]\nname = \"Calm\"\nfire = []\n";
  const Json with = RunForSummary({"--scenario", file.string()});
  std::ofstream(file) << "duration = 0.5\n[[vessel]]\nname = \"Calm\"\n";
  EXPECT_EQ(with.at("vessels"), RunForSummary({"--scenario", file.string()}).at("vessels"));
}

// A byte-order mark, as editors on Windows write, begins a file unseen: the file is read after it,
// and a mistake is placed where the user sees it. Anywhere else it is a character beyond ASCII.
TEST_F(Scenarios, AByteOrderMarkAtTheStartIsPassedOver) {
  const fs::path file = folder / "bom.toml";
  std::ofstream(file) << "\xEF\xBB\xBF# a road\nduration = 0.5\n[[vessel]]\nname = \"Bom\"\n";
  EXPECT_EQ(RunForSummary({"--scenario", file.string()}).at("vessels").at(0).at("name"), "Bom");
  const BadFile files[] = {
      {"\xEF\xBB\xBF[[vessel]]\nlatitude = 91\n",
       ":2:12: latitude needs a number from -90 to 90, got 91"},
      {"\xEF\xBB\xBFlinger = -1\n[[vessel]]\n", ":1:10: linger needs a number of at least 0"},
      {"[[vessel]]\n\xEF\xBB\xBF\n", ":2:1: a character beyond ASCII outside a string"},
  };
  for (const BadFile& bad : files) {
    SCOPED_TRACE(bad.problem);
    std::ofstream(file) << bad.text;
    const Outcome o = Run({"--scenario", file.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.rfind("simhost: " + file.string() + bad.problem, 0), 0u) << o.err;
  }
}

TEST_F(Scenarios, AScenarioFileCannotBeReadOrOverwrittenOrJoinedByTheVesselsOptions) {
  const fs::path file = folder / "road.toml";
  std::ofstream(file) << "[[vessel]]\n";
  const BadFile runs[] = {
      {(folder / "missing.toml").string(), "cannot read the scenario"},
      {folder.string(), "cannot read the scenario " + folder.string() + ": it is a folder"},
  };
  for (const BadFile& run : runs) {
    const Outcome o = Run({"--scenario", run.text});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(run.problem), std::string::npos) << o.err;
  }
  Outcome o = Run({"--scenario", file.string(), "--plot", file.string()});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("the plot would replace " + file.string() + ", the scenario simhost reads"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(Contents(file), "[[vessel]]\n");
  o = Run({"--scenario", file.string(), "--heading", "30"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--heading sets the vessels of a run without a scenario file"),
            std::string::npos)
      << o.err;
  // The first of the vessels' options in the help's order is named, and an unknown option first.
  o = Run({"--spin", "1,2,3", "--scenario", file.string(), "--name", "A"});
  EXPECT_NE(o.err.find("simhost: --name sets the vessels"), std::string::npos) << o.err;
  o = Run({"--scenario", file.string(), "--heading", "30", "--bogus"});
  EXPECT_NE(o.err.find("simhost: unknown option '--bogus'"), std::string::npos) << o.err;
}

}  // namespace
