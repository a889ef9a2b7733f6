// simhost as a user runs it: a child process in the built host root, judged by its exit status,
// its output and the summary it writes.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/abort_status.h"
#include "tests/platform/child_process.h"
#include "tests/platform/fifo.h"
#include "tests/platform/file_owner.h"
#include "tests/platform/system.h"
#include "tests/simhost_paths.h"
#include "tests/simhost_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double STEP = 0.001;  // simhost's default
const std::string FATAL_LINE = "Ostrel Fatal Error: Couldn't load the custom cargo API";
const std::string TARROCK_FILE = std::string("Tarrock") + MODULE_FILE_SUFFIX;

class SimhostProgram : public SimhostRun {};

TEST_F(SimhostProgram, TheDefaultRoadEndsLandedUprightAndIsShownInEveryOutput) {
  const fs::path plot = folder / "road.svg", trace = folder / "road.csv";
  const Json summary = RunForSummary({"--plot", plot.string(), "--trace", trace.string()});

  ASSERT_EQ(summary.at("vessels").size(), 1u);
  const Json& vessel = summary.at("vessels").at(0);
  EXPECT_EQ(vessel.at("name").get<std::string>(), "Tarrock1");
  ExpectLandedUpright(vessel);
  // Without thrust nothing holds the module back once the host sees the vessel at rest.
  EXPECT_EQ(vessel.at("landedStep").get<double>(), vessel.at("restStep").get<double>());
  EXPECT_GT(vessel.at("touchdownAt").get<double>(), 0.2) << "the road starts in the air";
  EXPECT_GT(vessel.at("landedAt").get<double>(), vessel.at("touchdownAt").get<double>() + 0.2)
      << "and goes on over the ground before the vessel comes to rest";

  const Json& cargo = summary.at("cargoService");
  EXPECT_TRUE(cargo.at("loaded").get<bool>());
  ASSERT_EQ(cargo.at("cargoes").size(), 1u);
  EXPECT_EQ(cargo.at("cargoes").at(0).at("vessel").get<std::string>(), "Tarrock1");
  EXPECT_EQ(cargo.at("cargoes").at(0).at("attachment").get<std::string>(), "Tarrock Attachment");
  EXPECT_EQ(summary.at("hostLog").size(), 0u);

  for (const char* seen : {"released", "touchdown", "at rest", "landed", "upright: up axis",
                           "cargo service: 1 cargo registered"}) {
    EXPECT_NE(last.out.find(seen), std::string::npos) << seen << " in\n" << last.out;
  }
  EXPECT_NE(last.out.find("plot written to " + plot.string()), std::string::npos);
  EXPECT_EQ(FilesStartingWith(folder, ".").size(), 0u) << "no temporary file is left";
  const fs::path fresh = folder / "fresh";
  std::ofstream(fresh) << "";
  EXPECT_EQ(fs::status(plot).permissions(), fs::status(fresh).permissions())
      << "an output has the permissions any new file there gets";

  const std::string svg = Contents(plot);
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(svg.find("landed"), std::string::npos);

  std::ifstream rows(trace);
  std::string header, row;
  std::getline(rows, header);
  EXPECT_EQ(header.rfind("step,time_s,vessel,", 0), 0u);
  const auto column = [&](const std::string& name) {
    const std::string before = header.substr(0, header.find(name));
    return std::count(before.begin(), before.end(), ',');
  };
  const auto points = column("points_in_contact"), landed = column(",landed,") + 1,
             seen = column("seen_groundspeed_mps");
  const double restStep = vessel.at("restStep").get<double>();
  const double landedStep = vessel.at("landedStep").get<double>();
  std::size_t count = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::istringstream cellsOf(row);
    for (std::string cell; std::getline(cellsOf, cell, ',');) cells.push_back(cell);
    const double step = static_cast<double>(count++);
    // The speed the report gives for the rest is the one the trace and the summary give.
    if (step == restStep) {
      const double speed = std::stod(cells.at(static_cast<std::size_t>(seen)));
      EXPECT_EQ(speed, vessel.at("restSpeed").get<double>());
      char said[64];
      std::snprintf(said, sizeof said, "at rest      ground speed %.4f m/s", speed);
      EXPECT_NE(last.out.find(said), std::string::npos) << said << " in\n" << last.out;
    }
    // Standing on its gear, the vessel shows its three gear points in contact.
    if (step >= landedStep) {
      EXPECT_EQ(cells.at(static_cast<std::size_t>(landed)), "1") << row;
      EXPECT_EQ(cells.at(static_cast<std::size_t>(points)), "3") << row;
    }
  }
  EXPECT_EQ(count, static_cast<std::size_t>(summary.at("steps").get<double>()) + 1)
      << "release and every step";
}

TEST_F(SimhostProgram, SeveralVesselsEachLandUprightAndEachIsARegisteredCargo) {
  const Json summary =
      RunForSummary({"--vessels", "4", "--name", "Crate", "--heading-step", "97", "--linger", "0"});
  const Json& vessels = summary.at("vessels");
  const Json& cargoes = summary.at("cargoService").at("cargoes");
  ASSERT_EQ(vessels.size(), 4u);
  ASSERT_EQ(cargoes.size(), 4u);
  for (std::size_t i = 0; i < vessels.size(); ++i) {
    const std::string name = "Crate" + std::to_string(i + 1);
    EXPECT_EQ(vessels.at(i).at("name").get<std::string>(), name);
    ExpectLandedUpright(vessels.at(i));
    EXPECT_EQ(cargoes.at(i).at("vessel").get<std::string>(), name);
  }
  EXPECT_EQ(summary.at("cargoService").at("freeName").get<std::string>(), "Crate5");
  EXPECT_NE(last.out.find("4 cargoes registered, a free name: Crate5\n"), std::string::npos);
}

TEST_F(SimhostProgram, ThrustHoldsOffTheLandingUntilTheFirstStepAfterItEnds) {
  constexpr double END = 2.5;
  // The first step that starts at END or later.
  const double firstStepWithout = std::round(END / STEP) + 1;
  for (const char* group : {"up", "pitchup"}) {
    SCOPED_TRACE(group);
    const Json summary = RunForSummary({"--fire", std::string(group) + ":0:2.5", "--linger", "0"});
    const Json& vessel = summary.at("vessels").at(0);
    ExpectLandedUpright(vessel);
    EXPECT_LT(vessel.at("restAt").get<double>(), END - 0.5)
        << "the vessel came to rest under thrust";
    EXPECT_EQ(vessel.at("landedStep").get<double>(), firstStepWithout);
  }
}

struct ReleaseCase {
  const char* height;
  const char* why;
};

TEST_F(SimhostProgram, AVesselLandsInTheFirstStepOnItsPointsButOnlyAfterTheFallFromHigher) {
  const std::vector<std::string> still = {"--pitch",    "0",     "--bank", "0",
                                          "--velocity", "0,0,0", "--spin", "0,0,0"};
  std::vector<std::string> args = still;
  args.insert(args.end(), {"--height", "1.24572"});
  const Json resting = RunForSummary(args).at("vessels").at(0);
  ExpectLandedUpright(resting);
  EXPECT_EQ(resting.at("landedStep").get<double>(), 1);

  args = still;
  args.insert(args.end(), {"--height", "20"});
  const Json falling = RunForSummary(args).at("vessels").at(0);
  ExpectLandedUpright(falling);
  // The rear feet are lowest; the front one is 0.88 mm higher.
  const double fall = std::sqrt(2 * (20 - REST_HEIGHT) / 9.81);
  EXPECT_NEAR(falling.at("touchdownAt").get<double>(), fall, 3 * STEP);
  EXPECT_GT(falling.at("landedAt").get<double>(), falling.at("touchdownAt").get<double>());
}

struct BadRun {
  std::vector<std::string> args;
  std::string problem;  // part of the one line on stderr
};

TEST_F(SimhostProgram, BadOptionsAndUnusableModulesStopWithStatus2AndOneLine) {
  const std::string fixtures = SIMHOST_FIXTURES;
  const std::string junk = std::string("Junk") + MODULE_FILE_SUFFIX;
  const fs::path junkRoot = folder / "junk";
  fs::create_directories(junkRoot / "Modules");
  std::ofstream(junkRoot / "Modules" / junk) << "not a library\n";
  const BadRun runs[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      // A value left out, where the next option would be taken for it, a file named --plot say.
      {{"--json", "--plot", "road.svg"},
       "--json needs FILE, got the option --plot (./--plot for one of that name)"},
      {{"--name", "--vessels=2"}, "--name needs BASE, got the option --vessels"},
      {{"--json", "--bogus"},
       "--json needs FILE, got the option --bogus (./--bogus for one of that name)"},
      {{"--help=1"}, "--help takes no value, got --help=1"},
      {{"--vessels", "0"}, "--vessels needs a whole number from 1 to 100000, got '0'"},
      {{"--vessels", "two"}, "--vessels needs a whole number from 1 to 100000, got 'two'"},
      {{"--vessels", "100001"}, "--vessels needs a whole number from 1 to 100000, got '100001'"},
      {{"--vessels", "2147483647"}, "--vessels needs a whole number from 1 to 100000"},
      {{"--vessels", "99999999999999999999"}, "--vessels needs a whole number from 1 to 100000"},
      {{"--step", "0"}, "--step needs a number above 0 and at most 0.01, got '0'"},
      {{"--step", "0.0101"}, "--step needs a number above 0 and at most 0.01, got '0.0101'"},
      {{"--step", "0.01", "--gravity", "60"},
       "--step 0.01 in a --gravity of 60 m/s² lets gravity add 0.6 m/s"},
      {{"--step", "1e-300"}, "--duration 30 at --step 1e-300 takes more than 100000000 steps"},
      {{"--duration", "1e300"}, "--duration 1e+300 at --step 0.001 takes more than 100000000"},
      {{"--duration", "1e19"}, "--duration 1e+19 at --step 0.001 takes more than 100000000"},
      {{"--duration", "nan"}, "--duration needs a number above 0, got 'nan'"},
      {{"--duration", "inf"}, "--duration needs a number above 0, got 'inf'"},
      {{"--duration", "1e999"}, "--duration needs a number above 0, got '1e999'"},
      {{"--heading", "nan"}, "--heading needs a number, got 'nan'"},
      {{"--spin", "0,-inf,0"}, "--spin needs three numbers separated by commas"},
      {{"--fire", "up:0:inf"}, "--fire needs a START and an END"},
      {{"--gravity=-1"}, "--gravity needs a number from 0 to 10000, got '-1'"},
      {{"--gravity", "1e300"}, "--gravity needs a number from 0 to 10000, got '1e300'"},
      {{"--radius", "1e300"}, "--radius needs a number from 1 to 1e+09, got '1e300'"},
      {{"--radius", "0"}, "--radius needs a number from 1 to 1e+09, got '0'"},
      {{"--latitude", "90.5"}, "--latitude needs a number from -90 to 90, got '90.5'"},
      {{"--latitude", "-91"}, "--latitude needs a number from -90 to 90, got '-91'"},
      {{"--longitude", "540"}, "--longitude needs a number from -180 to 180, got '540'"},
      {{"--longitude", "-180.001"}, "--longitude needs a number from -180 to 180, got '-180.001'"},
      {{"--longitude", "1e308"}, "--longitude needs a number from -180 to 180, got '1e308'"},
      {{"--height", "1.0001e7"}, "--height needs a number of at most 1e+07, got '1.0001e7'"},
      {{"--height", "-inf"}, "--height needs a number of at most 1e+07, got '-inf'"},
      {{"--height", "-7e6"}, "--height -7e+06 lies at or below the centre of a planet"},
      {{"--radius", "1", "--velocity", "0,0,0", "--spin", "0,0,0", "--height", "1.3"},
       "a planet of radius 1 m cannot hold Tarrock1, whose touchdown points reach 3.79 m from its "
       "origin: the radius must be at least 100 times that"},
      {{"--radius", "378"}, "a planet of radius 378 m cannot hold Tarrock1"},
      {{"--radius", "1000", "--vessels", "2"},
       "2 vessels do not fit 1000 m apart on a planet of --radius 1000 m"},
      {{"--velocity", "1,2"}, "--velocity needs three numbers separated by commas"},
      {{"--height"}, "--height: 1 required M missing"},  // CLI11's words
      {{"--fire", "sideways:0:1"}, "--fire names no thruster group 'sideways'"},
      {{"--fire", "up:3:1"}, "--fire needs a START and an END"},
      {{"--fire", "up:0:1:2"}, "--fire needs a LEVEL from 0 to 1"},
      {{"--module", "Missing"}, "no module at Modules/Missing" + std::string(MODULE_FILE_SUFFIX)},
      {{"--module", "/abs"}, "--module names a module below Modules/, and /abs is a path from the"},
      {{"--root", fixtures, "--module", "NoOvcInit"}, "does not export ovcInit"},
      {{"--root", fixtures, "--module", "NoOvcExit"}, "does not export ovcExit"},
      {{"--root", fixtures, "--module", "NoVessel"}, "the module created no vessel for Tarrock1"},
      {{"--root", (folder / "nowhere").string()}, "cannot work in the host root"},
      {{"--plot", (folder / "nowhere" / "road.svg").string()}, "cannot write the plot"},
      {{"--root", junkRoot.string(), "--module", "Junk"},
       "cannot load the module Modules/" + junk + ": "},
      // The loader's own reason.
      {{"--root", junkRoot.string(), "--module", "Junk"},
       ON_WINDOWS ? "(error 193)" : "file too short"},
  };
  for (const BadRun& run : runs) {
    SCOPED_TRACE(run.problem);
    const Outcome o = Run(run.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("simhost: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(run.problem), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    // An option's problem starts the line and names the option once.
    if (run.problem.rfind("--", 0) == 0) {
      EXPECT_EQ(o.err.rfind("simhost: " + run.problem, 0), 0u) << o.err;
    }
  }
}

// A host root of its own, with copies of the module and the service: a run that wrongly wrote
// onto them would not destroy the built ones.
fs::path CopiedRoot(const fs::path& root) {
  fs::create_directories(root / "Modules" / "Ostrel");
  for (const std::string& file :
       {"Modules/" + TARROCK_FILE, std::string("Modules/Ostrel/CustomCargo.dll")}) {
    fs::copy_file(fs::path(SIMHOST_ROOT) / file, root / file);
  }
  return root;
}

struct TesterCase {
  const char* row;  // in the tester's table, or in the second round's
  std::vector<std::string> args;
  std::string problem;                // part of the one line on stderr
  std::vector<fs::path> untouched{};  // files that must keep what they held
};

class TestersBadInputs : public SimhostProgram {
 protected:
  // Each stops with status 2 and one line, before anything starts, and leaves its files alone.
  void ExpectEachRefused(const std::vector<TesterCase>& cases) {
    const fs::path same = folder / "same.out";
    for (const TesterCase& c : cases) {
      SCOPED_TRACE(std::string("row ") + c.row + ": " + c.problem);
      std::vector<std::string> held;
      for (const fs::path& file : c.untouched) held.push_back(Contents(file));
      const Outcome o = Run(c.args);
      for (std::size_t i = 0; i < held.size(); ++i) {
        // Compared, not printed: a library's bytes would fill the screen.
        EXPECT_TRUE(Contents(c.untouched[i]) == held[i]) << c.untouched[i] << " changed";
      }
      EXPECT_FALSE(fs::exists(same));
      EXPECT_EQ(o.status, 2) << "signal " << o.signal;
      EXPECT_EQ(o.out, "");
      EXPECT_EQ(o.err.rfind("simhost: ", 0), 0u) << o.err;
      EXPECT_NE(o.err.find(c.problem), std::string::npos) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
  }
};

// The inputs a tester found to crash, hang, destroy files or report a broken run as a good one.
TEST_F(TestersBadInputs, StopWithStatus2AndOneLine) {
  const fs::path root = CopiedRoot(folder / "root");
  RunFromRoot(root);
  fs::create_directories(folder / "R" / "mods");
  const fs::path keep = folder / "keep.csv", same = folder / "same.out", a = folder / "a.json";
  const fs::path nowhere = folder / "nonexistent" / "x.svg";
  std::ofstream(keep) << "X\n";
  std::ofstream(a) << "an earlier run's\n";
  // Another name of the same file, which Windows makes without a privilege too.
  fs::create_hard_link(a, folder / "hard.json");
  const fs::path module = root / "Modules" / TARROCK_FILE;
  const fs::path service = root / "Modules" / "Ostrel" / "CustomCargo.dll";
  // Windows finds no file of a name that long, where Linux refuses the name.
  const std::string tooLong = ON_WINDOWS ? "no module at Modules/aaaa" : "File name too long";

  ExpectEachRefused({
      {"1",
       {"--trace", keep.string(), "--plot", nowhere.string()},
       "cannot write the plot to " + nowhere.string(),
       {keep}},
      {"2",
       {"--trace", same.string(), "--plot", same.string()},
       "the trace and the plot would be one file"},
      {"2",
       {"--json", a.string(), "--trace", (folder / "." / "a.json").string()},
       "the trace and the summary would be one file",
       {a}},
      {"2",
       {"--json", a.string(), "--plot", (folder / "hard.json").string()},
       "the plot and the summary would be one file",
       {a}},
      {"4",
       {"--root", root.string(), "--json", module.string()},
       "the summary would replace " + module.string() + ", the module simhost loads",
       {module}},
      {"4",
       {"--root", root.string(), "--trace", service.string()},
       "the trace would replace " + service.string() + ", a file simhost has loaded",
       {service}},
      {"4",
       {"--root", root.string(), "--plot", (root / "Host.log").string()},
       "the plot would replace " + (root / "Host.log").string() + ", the host log"},
      {"3", {"--module", std::string(300, 'a')}, tooLong},
      {"5", {"--spin", "10000,0,0"}, "--spin 10000,0,0 turns a vessel 0.175 rad in a --step"},
      {"5", {"--velocity", "1e308,0,0"}, "a vessel reaches 1e+308 m/s, more than 1 m in a --step"},
      {"5", {"--velocity", "0,0,-1e9"}, "a vessel reaches 1e+09 m/s, more than 1 m in a --step"},
      {"5",
       {"--heading-step", "1e308", "--vessels", "3"},
       "--heading-step needs a number from -360 to 360, got '1e308'"},
      {"7", {"--step", "1e308"}, "--step needs a number above 0 and at most 0.01, got '1e308'"},
      {"7", {"--duration", "1e-320"}, "--step 0.001 is longer than --duration 1e-320"},
      {"12",
       {"--root", (folder / "R" / "mods").string(), "--module", "../../elsewhere/Modules/Tarrock"},
       "--module names a module below Modules/"},
  });
}

// The third round's: a repeated option would silently drop the first value, "-" is no file, "--"
// ends no options of a program that takes none, and a direction control would turn the report's
// lines around.
TEST_F(TestersBadInputs, OfTheThirdRoundStopWithStatus2AndOneLine) {
  const fs::path a = folder / "a.json", b = folder / "b.json";
  std::ofstream(a) << "an earlier run's\n";
  ExpectEachRefused({
      {"round 3, 17",
       {"--json", a.string(), "--json", b.string()},
       "--json is given 2 times; give it once",
       {a}},
      {"round 3, 17", {"--step", "0.002", "--step", "0.001"}, "--step is given 2 times"},
      {"round 3, 17", {"--trace=-"}, "--trace - names no file: the report is stdout"},
      {"round 3, 17", {"--json", "-"}, "--json - names no file"},
      {"round 3, 17", {"--", "--vessels", "2"}, "unknown option '--'"},
      {"round 3, 17", {"--vessels", "2", "--"}, "unknown option '--'"},
      {"round 3, 17",
       {"--name", "A\u202eB"},
       "--name needs text without direction control characters, and byte 2 is U+202E"},
      {"round 3, 17", {"--name", "A\u2067B"}, "and byte 2 is U+2067"},
      {"round 3, 17", {"--gravity", "1e999"}, "--gravity needs a number from 0 to 10000"},
      {"round 3, 17", {"--heading", "+-3"}, "--heading needs a number, got '+-3'"},
  });
  EXPECT_FALSE(fs::exists(b));
}

// What a user may write as elsewhere: help whatever follows, a plus sign, a number too small to
// hold, which is 0 as in a scenario file, and --fire as often as there are burns.
TEST_F(SimhostProgram, HelpPlusSignsAndTinyNumbersAreTakenAsAUserMeansThem) {
  for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
           {"--help", "--vessels", "0"}, {"--", "--help"}, {"--json", "--help"}}) {
    const Outcome help = Run(line);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("--vessels"), std::string::npos);
  }
  const Json summary =
      RunForSummary({"--heading", "+60", "--vessels", "+1", "--height", "1e-999", "--duration",
                     "0.01", "--fire", "up:0:0.002", "--fire", "down:0.004:0.005"});
  EXPECT_EQ(summary.at("vessels").size(), 1u);
  EXPECT_NE(last.out.find("released     0.000 m up"), std::string::npos) << last.out;
  EXPECT_NE(last.out.find("heading 60.000°"), std::string::npos) << last.out;
}

// A name of any length keeps the plot's and the drawing's titles and legend inside the picture,
// cut at a whole character with an ellipsis; the summary keeps it whole.
TEST_F(SimhostProgram, ALongNameIsCutToFitThePictures) {
  std::string name;
  for (int i = 0; i < 2000; ++i) name += "\u00e5";  // two bytes each
  const fs::path plot = folder / "plot.svg", drawing = folder / "drawing.svg";
  const Json summary = RunForSummary(
      {"--name", name, "--duration", "0.01", "--plot", plot.string(), "--draw", drawing.string()});
  EXPECT_EQ(summary.at("vessels").at(0).at("name"), name + "1");
  for (const fs::path& svg : {plot, drawing}) {
    SCOPED_TRACE(svg.filename().string());
    const std::string text = Contents(svg);
    EXPECT_EQ(text.find(name), std::string::npos) << "cut";
    EXPECT_NE(text.find("\u00e5\u00e5\u2026"), std::string::npos) << "at a whole character";
    EXPECT_LT(text.size(), 60000u);
  }
}

// The tester's inputs made of what Windows lacks: symbolic links (a privilege there), FIFOs, and
// arguments that are not UTF-8 (Windows hands a program its arguments as UTF-16 text).
TEST_F(TestersBadInputs, OfLinksFifosAndBytesStopWithStatus2AndOneLine) {
  if (ON_WINDOWS) GTEST_SKIP() << "no FIFOs, symbolic links or non-UTF-8 arguments on Windows";
  const fs::path root = CopiedRoot(folder / "root");
  fs::create_symlink("Loop.so", root / "Modules" / "Loop.so");
  const fs::path fifoRoot = folder / "fifo";
  fs::create_directories(fifoRoot / "Modules");
  ASSERT_TRUE(MakeFifo(fifoRoot / "Modules" / TARROCK_FILE));
  const fs::path a = folder / "a.json";
  std::ofstream(a) << "an earlier run's\n";
  fs::create_symlink(a, folder / "link.json");
  // Links to files not there yet: one to another output's file, one into no folder.
  fs::create_symlink("road.svg", folder / "latest.svg");
  fs::create_symlink("nowhere/x.svg", folder / "broken.svg");

  ExpectEachRefused({
      {"2",
       {"--json", a.string(), "--plot", (folder / "link.json").string()},
       "the plot and the summary would be one file",
       {a}},
      {"round 2, 2",
       {"--plot", (folder / "road.svg").string(), "--draw", (folder / "latest.svg").string()},
       "the plot and the drawing would be one file"},
      {"round 2, 2",
       {"--plot", (folder / "broken.svg").string()},
       "cannot write the plot to " + (folder / "broken.svg").string() +
           ": No such file or directory"},
      {"3",
       {"--root", root.string(), "--module", "Loop"},
       "cannot reach the module Modules/Loop.so: Too many levels of symbolic links"},
      {"10", {"--root", fifoRoot.string()}, "the module Modules/Tarrock.so is not a regular file"},
      {"11", {"--name", "bad\xff"}, "--name needs valid UTF-8 text, and byte 4 of it is not"},
      {"round 2, 4",
       {"--name", "X\tY\nZ"},
       "--name needs text without control characters, and byte 2 is U+0009"},
      {"round 2, 4",
       {"--module", "Tarrock\x7f"},
       "--module needs text without control characters, and byte 8 is U+007F"},
      {"11", {"--module", "Tarr\xc3"}, "--module needs valid UTF-8 text, and byte 5"},
  });
}

// Names and paths beyond ASCII reach the module and the file system as they were written.
TEST_F(SimhostProgram, NamesAndPathsBeyondAsciiAreKeptAsWritten) {
  const fs::path summary = folder / fs::path(u8"R\u00e9sum\u00e9.json");
  const std::u8string summaryText = summary.u8string();
  const std::string summaryPath(summaryText.begin(), summaryText.end());
  last = Run({"--name", "T\u00e5rn", "--linger", "0", "--json", summaryPath});
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(Json::parse(Contents(summary)).at("vessels").at(0).at("name"), "T\u00e5rn1");
  EXPECT_NE(last.out.find("summary written to " + summaryPath), std::string::npos) << last.out;
}

// An output onto a device is written straight through: there is no file there to replace.
TEST_F(SimhostProgram, OutputsOntoTheNullDeviceAreWrittenThrough) {
  const Outcome o = Run({"--linger", "0", "--json", NULL_DEVICE, "--trace", NULL_DEVICE});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_FALSE(fs::is_regular_file(NULL_DEVICE));
}

// An output through a symbolic link is written to the file the link leads to, whether that is
// there yet or not, and the link stays a link.
TEST_F(SimhostProgram, AnOutputThroughALinkIsWrittenWhereTheLinkLeads) {
  if (ON_WINDOWS) GTEST_SKIP() << "symbolic links need a privilege on Windows";
  fs::create_directories(folder / "runs");
  std::ofstream(folder / "old.svg") << "an earlier run's";
  const fs::path live = folder / "live.svg", dangling = folder / "latest.svg",
                 absolute = folder / "latest.json";
  fs::create_symlink("old.svg", live);
  fs::create_symlink("runs/42.svg", dangling);
  fs::create_symlink(folder / "runs" / "42.json", absolute);
  const Outcome o = Run({"--linger", "0", "--plot", live.string(), "--draw", dangling.string(),
                         "--json", absolute.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const fs::path& link : {live, dangling, absolute}) EXPECT_TRUE(fs::is_symlink(link)) << link;
  EXPECT_EQ(Contents(folder / "old.svg").rfind("<svg", 0), 0u);
  EXPECT_EQ(Contents(folder / "runs" / "42.svg").rfind("<svg", 0), 0u);
  EXPECT_EQ(Contents(folder / "runs" / "42.json").rfind("{", 0), 0u);
}

// An output that names an open descriptor, however spelt, is written through it: what the
// shell's redirection holds stays, and the report and the output follow it in order. One that
// would replace the file stdout goes to is refused, as it would take the report with it.
TEST_F(SimhostProgram, AnOutputThroughAnOpenDescriptorIsWrittenThroughNotReplaced) {
  if (ON_WINDOWS) GTEST_SKIP() << "Windows names no descriptor by a path";
  const fs::path log = folder / "run.log", link = folder / "out.link";
  fs::create_symlink("/dev/stdout", link);
  struct Case {
    std::string redirected;  // after "simhost --linger 0", with $1 the log
    int status;
    std::vector<std::string> seen;  // in the log, in this order
    std::string err = "";           // on stderr when it is not the log
  } const cases[] = {
      {"--json /dev/stdout >> \"$1\"", 0, {"precious\n", "host log", "\"vessels\""}},
      {"--json /dev/stdout > \"$1\"", 0, {"host log", "\"vessels\""}},
      {"--trace /dev/stderr 2>> \"$1\"", 0, {"precious\n", "step,time_s"}},
      {"--json /dev/fd/1 >> \"$1\"", 0, {"precious\n", "host log", "\"vessels\""}},
      {"--json /proc/self/fd/1 >> \"$1\"", 0, {"precious\n", "host log", "\"vessels\""}},
      {"--json //dev/./stdout >> \"$1\"", 0, {"precious\n", "\"vessels\""}},
      {"--json /proc/thread-self/fd/1 >> \"$1\"", 0, {"precious\n", "\"vessels\""}},
      {"--json " + link.string() + " >> \"$1\"", 0, {"precious\n", "\"vessels\""}},
      {"--json /dev/fd/3 3>> \"$1\"", 0, {"precious\n", "\"vessels\""}},
      {"--json /dev/stdout --trace /dev/stdout >> \"$1\"", 0, {"precious\n", "\"vessels\""}},
      {"--json \"$1\" >> \"$1\"",
       2,
       {"precious\n"},
       "simhost: the summary would replace " + log.string() + ", the file stdout goes to\n"},
      {"--trace \"$1\" 2>> \"$1\"",
       2,
       {"precious\nsimhost: the trace would replace " + log.string() +
        ", the file stderr goes to\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirected);
    std::ofstream(log) << "precious\n";
    const ChildEnd end = WaitForChild(StartChild(
        "/bin/sh", {"-c", "exec \"$0\" --linger 0 " + c.redirected, program.string(), log.string()},
        folder / "stdout", folder / "stderr"));
    EXPECT_EQ(end.status, c.status) << Contents(folder / "stderr");
    const std::string written = Contents(log);
    std::size_t at = 0;
    for (const std::string& seen : c.seen) {
      at = written.find(seen, at);
      if (at == std::string::npos) {
        ADD_FAILURE() << seen << " in\n" << written;
        break;
      }
    }
    if (c.seen.front().rfind("precious\n", 0) == 0) {
      EXPECT_EQ(written.rfind("precious\n", 0), 0u) << "the shell's file is kept";
    }
    EXPECT_EQ(Contents(folder / "stderr"), c.err);
    EXPECT_EQ(FilesStartingWith(folder, ".").size(), 0u) << "no temporary file is left";
  }
}

// A replaced output keeps its owner's rights, so that nothing private becomes readable; one that
// its owner has write-protected is refused, as the shell would refuse it, where the process may
// not write past that.
TEST_F(SimhostProgram, AReplacedOutputKeepsItsRightsAndAProtectedOneIsRefusedAsTheShellWould) {
  if (ON_WINDOWS) GTEST_SKIP() << "a new file on Windows takes the rights its folder hands down";
  // A root of the test's own, which a user other than root may write the host log into.
  RunFromRoot(CopiedRoot(folder / "root"));
  const fs::path mine = folder / "private.json", theirs = folder / "theirs.csv",
                 kept = folder / "kept.json";
  for (const fs::path& file : {mine, theirs, kept}) std::ofstream(file) << "an earlier run's";
  fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write);
  const fs::perms groupToo = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(theirs, groupToo);
  // Another's file, where the process may give it away: root keeps it theirs.
  const bool given = GiveTo(theirs, {1234, 4321});
  const FileOwner owner = OwnerOf(theirs);

  Outcome o = Run({"--linger", "0", "--json", mine.string(), "--trace", theirs.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(fs::status(mine).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(theirs).permissions(), groupToo);
  EXPECT_EQ(OwnerOf(theirs).user, owner.user);
  EXPECT_EQ(OwnerOf(theirs).group, owner.group);
  if (given) {
    EXPECT_EQ(OwnerOf(theirs).user, 1234);
  }
  EXPECT_EQ(Contents(theirs).rfind("step,", 0), 0u);

  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(kept, readOnly);
  o = Run({"--linger", "0", "--json", kept.string()});
  EXPECT_EQ(fs::status(kept).permissions(), readOnly);
  if (WritesPastPermissions()) {
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Contents(kept).rfind("{", 0), 0u);
  } else {
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err,
              "simhost: cannot write the summary to " + kept.string() + ": Permission denied\n");
    EXPECT_EQ(Contents(kept), "an earlier run's");
  }
}

// A replaced output keeps its access control list and its extended attributes, as
// `cp --preserve=all` would: a user the list shuts out stays shut out.
TEST_F(SimhostProgram, AReplacedOutputKeepsItsAccessListAndAttributes) {
  const fs::path json = folder / "shared.json", plain = folder / "plain.csv";
  for (const fs::path& file : {json, plain}) std::ofstream(file) << "an earlier run's";
  const std::string list = "user::rw-\nuser:65534:---\ngroup::r--\nmask::r--\nother::r--\n";
  if (!SetAccessList(json, list) || !SetAttribute(json, "user.origin", "kept")) {
    GTEST_SKIP() << "no access control lists or user attributes here";
  }
  const std::string before = AccessListOf(plain);
  const Outcome o = Run({"--linger", "0", "--json", json.string(), "--trace", plain.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Contents(json).rfind("{", 0), 0u);
  EXPECT_EQ(AccessListOf(json), list);
  EXPECT_EQ(AttributeOf(json, "user.origin"), "kept");
  EXPECT_EQ(AccessListOf(plain), before) << "a file without a list gains none";
}

// An output named as long as the file system allows is written: its temporary file's name, the
// target's with 16 characters more, is cut to fit.
TEST_F(SimhostProgram, AnOutputWithTheLongestNameIsWritten) {
  if (ON_WINDOWS) GTEST_SKIP() << "the path would pass Windows' 260 characters";
  // 127 two-byte letters and a dot: the cut at 239 bytes falls inside the 120th letter.
  std::string letters;
  for (int i = 0; i < 127; ++i) letters += "\u00e9";
  for (const std::string& name :
       {std::string(239, 'j'), std::string(240, 'j'), std::string(255, 'j'), letters + "."}) {
    SCOPED_TRACE(name.size());
    const fs::path json = folder / name;
    std::ofstream(json) << "an earlier run's";
    const Outcome o = Run({"--linger", "0", "--json", json.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Contents(json).rfind("{", 0), 0u);
    EXPECT_TRUE(FilesStartingWith(folder, ".").empty());
  }
}

// An output that takes writes but cannot be replaced, an append-only file or any file in an
// append-only folder, is refused before the run starts, so that no other output is replaced first;
// an immutable one, which takes no writes, is named so too.
TEST_F(SimhostProgram, AnOutputThatCannotBeReplacedIsRefusedBeforeAnyIs) {
  const fs::path locked = folder / "locked", plain = folder / "plain.csv",
                 appendOnly = folder / "kept.json", immutable = folder / "fixed.json";
  fs::create_directories(locked);
  for (const fs::path& file : {plain, appendOnly, immutable, locked / "run.json"}) {
    std::ofstream(file) << "an earlier run's";
  }
  // Cleared whatever happens: the test's folder is removed after it.
  struct Unlocked {
    std::vector<fs::path> paths;
    ~Unlocked() {
      for (const fs::path& path : paths) SetFileLock(path, FileLock::NONE);
    }
  } unlocked{{appendOnly, immutable, locked}};
  if (!SetFileLock(appendOnly, FileLock::APPEND_ONLY) ||
      !SetFileLock(immutable, FileLock::IMMUTABLE) || !SetFileLock(locked, FileLock::APPEND_ONLY)) {
    GTEST_SKIP() << "no append-only or immutable files here";
  }
  const std::string inFolder = "the folder it is written in, " + locked.string() +
                               ", is append-only or immutable, where no file can be renamed into "
                               "place";
  const std::pair<fs::path, std::string> cases[] = {
      {appendOnly, "it is append-only, so it cannot be replaced"},
      {immutable, "it is immutable, so it cannot be replaced"},
      {locked / "run.json", inFolder},
      {locked / "new.json", inFolder},
  };
  for (const auto& [target, why] : cases) {
    SCOPED_TRACE(target);
    const Outcome o = Run({"--linger", "0", "--trace", plain.string(), "--json", target.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "simhost: cannot write the summary to " + target.string() + ": " + why + "\n");
    EXPECT_EQ(Contents(plain), "an earlier run's");
    EXPECT_EQ(fs::exists(target), target.filename() != "new.json");
    EXPECT_TRUE(FilesStartingWith(folder, ".").empty());
    EXPECT_TRUE(FilesStartingWith(locked, ".").empty());
  }
  EXPECT_EQ(Contents(appendOnly), "an earlier run's");
}

// A report or an output that cannot be written whole fails the run, with a line that says why:
// the report onto a full disk or a closed stdout, a trace onto a full disk.
TEST_F(SimhostProgram, AReportOrOutputThatCannotBeWrittenFailsTheRunAndSaysWhy) {
  if (ON_WINDOWS || !fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full and a POSIX shell";
  const fs::path out = folder / "stdout", err = folder / "stderr";
  const std::string full = "No space left on device\n";
  struct Lost {
    std::string program;
    std::vector<std::string> args;
    fs::path out;
    std::string line;  // on stderr
  };
  const Lost cases[] = {
      {program.string(), {"--linger", "0"}, "/dev/full", "the report to stdout: " + full},
      {program.string(), {"--help"}, "/dev/full", "the report to stdout: " + full},
      {"/bin/sh",
       {"-c", "exec \"$0\" --linger 0 >&-", program.string()},
       out,
       "the report: stdout is closed\n"},
      {program.string(),
       {"--linger", "0", "--trace", "/dev/full"},
       out,
       "the trace to /dev/full: " + full},
  };
  for (const Lost& c : cases) {
    SCOPED_TRACE(c.line);
    const ChildEnd end = WaitForChild(StartChild(c.program, c.args, c.out, err));
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(Contents(err), "simhost: cannot write " + c.line);
  }
}

// A run that cannot start leaves the files an earlier run wrote as they were.
TEST_F(SimhostProgram, ARunThatCannotStartLeavesEarlierOutputsAsTheyWere) {
  const std::string fixtures = SIMHOST_FIXTURES;
  const std::vector<std::string> runs[] = {
      {"--module", "Missing"},
      {"--root", (folder / "nowhere").string()},
      {"--root", fixtures, "--module", "NoOvcExit"},
      {"--duration", "1e300"},
  };
  const fs::path outputs[] = {folder / "old.json", folder / "old.csv", folder / "old.svg"};
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run[1]);
    for (const fs::path& file : outputs) std::ofstream(file) << "an earlier run's";
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--json", outputs[0].string(), "--trace", outputs[1].string(),
                             "--plot", outputs[2].string()});
    EXPECT_EQ(Run(args).status, 2);
    for (const fs::path& file : outputs) EXPECT_EQ(Contents(file), "an earlier run's") << file;
  }
}

// A run that cannot start leaves the host log as it was; one that starts, which it has once the
// module is loaded, begins the log anew, even when it stops after the module has run.
TEST_F(TestersBadInputs, ARunThatCannotStartLeavesTheHostLogAndOneThatStartsBeginsItAnew) {
  const fs::path bare = folder / "bare", root = CopiedRoot(folder / "root");
  const fs::path notModule = folder / "not";
  fs::create_directories(bare);
  fs::create_directories(notModule / "Modules");
  std::ofstream(notModule / "Modules" / TARROCK_FILE) << "not a library";
  RunFromRoot(root);
  struct Case {
    fs::path root;
    std::vector<std::string> args;
    int status;
    bool kept;
    const char* why;
  } const cases[] = {
      {bare, {}, 2, true, "no module"},
      {notModule, {}, 2, true, "a module that cannot be loaded"},
      {root, {"--json", (folder / "nowhere" / "x.json").string()}, 2, true, "an unwritable output"},
      {root, {"--radius", "1"}, 2, false, "a planet too small, found once the module has run"},
      {root, {"--linger", "0"}, 0, false, "a run that goes through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::ofstream(c.root / "Host.log") << "notes\n";
    std::vector<std::string> args = {"--root", c.root.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args).status, c.status) << last.err;
    if (c.kept) {
      EXPECT_EQ(Contents(c.root / "Host.log"), "notes\n");
    } else {
      EXPECT_FALSE(fs::exists(c.root / "Host.log")) << "Tarrock writes nothing to the log";
    }
  }
}

// No step ends past the duration: a step that does not divide it is not taken at the end.
TEST_F(SimhostProgram, NoStepEndsPastTheDuration) {
  struct Case {
    std::vector<std::string> args;
    double steps;
  } const cases[] = {
      {{"--step", "0.01", "--duration", "0.025"}, 2},
      {{"--step", "0.01", "--duration", "0.03"}, 3},
      {{"--step", "0.007", "--duration", "30", "--linger", "30"}, 4285},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[3]);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--gravity", "1.62"});
    const Json summary = RunForSummary(args);
    EXPECT_EQ(summary.at("steps").get<double>(), c.steps);
    EXPECT_LE(summary.at("time").get<double>(), std::stod(c.args[3]));
  }
}

// A run ended from outside while it writes leaves the earlier outputs as they were.
class EndedWhileWriting : public SimhostProgram {
 protected:
  // Starts a long run, ends it once it has begun its outputs, and checks that they kept what
  // they held; the end as simhost's parent sees it.
  Outcome EndRun(const std::function<void(ChildProcess)>& end) {
    for (const fs::path& file : outputs) std::ofstream(file) << "an earlier run's";
    // Long enough to be under way when the end comes.
    const ChildProcess child =
        Start({"--duration", "1000", "--linger", "1000", "--json", outputs[0].string(), "--trace",
               outputs[1].string(), "--plot", outputs[2].string()});
    for (int wait = 0; wait < 6000 && FilesStartingWith(folder, ".old.").size() < 3; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(FilesStartingWith(folder, ".old.").size(), 3u) << "the run began its outputs";
    end(child);
    const Outcome o = Finish(child);
    for (const fs::path& file : outputs) EXPECT_EQ(Contents(file), "an earlier run's") << file;
    return o;
  }

  const fs::path outputs[3] = {folder / "old.json", folder / "old.csv", folder / "old.svg"};
};

TEST_F(EndedWhileWriting, AKilledRunLeavesEarlierOutputsAsTheyWere) {
  const Outcome o = EndRun(KillChild);
  EXPECT_TRUE(EndedByKill(o)) << "status " << o.status << ", signal " << o.signal;
}

#ifndef _WIN32
// One ended by a signal that it can catch leaves no temporary file behind either. (Windows sends
// no signals between processes.)
TEST_F(EndedWhileWriting, AnInterruptedRunLeavesEarlierOutputsAndNoTemporaryFile) {
  struct Ending {
    int signal;
    const char* name;
  };
  // SIGQUIT's default end writes a core file, which a limit of 0 bytes leaves out.
  const rlimit noCore{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
  for (const Ending ending :
       {Ending{SIGINT, "SIGINT"}, Ending{SIGTERM, "SIGTERM"}, Ending{SIGQUIT, "SIGQUIT"}}) {
    SCOPED_TRACE(ending.name);
    const Outcome o = EndRun([ending](ChildProcess child) { SignalChild(child, ending.signal); });
    EXPECT_EQ(o.signal, ending.signal);
    EXPECT_EQ(FilesStartingWith(folder, ".old.").size(), 0u);
  }
}

// A signal ignored when simhost starts (nohup, a shell's background job) stays ignored, and the
// clean-up still covers the signals that are not.
TEST_F(EndedWhileWriting, ASignalIgnoredAtStartStaysIgnored) {
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &before);
  const Outcome o = EndRun([&](ChildProcess child) {
    sigaction(SIGHUP, &before, nullptr);
    SignalChild(child, SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SignalChild(child, SIGTERM);
  });
  sigaction(SIGHUP, &before, nullptr);
  EXPECT_EQ(o.signal, SIGTERM) << "status " << o.status;
  EXPECT_EQ(FilesStartingWith(folder, ".old.").size(), 0u);
}
#endif

// Each vessel is known by its name before its module creates it and set up before the next is
// created; the vessels are deleted in the order of creation, and then the module is unloaded.
TEST_F(SimhostProgram, TheHostCreatesSetsUpAndDeletesVesselsInOrderThenUnloadsTheModule) {
  const fs::path root = RootWithModule(folder / "root", SIMHOST_FIXTURES, "LoggingModule");
  const Json summary = RunForSummary({"--root", root.string(), "--module", "LoggingModule",
                                      "--vessels", "3", "--duration", "0.01"});

  const std::vector<std::string> calls = {
      "ovcInit 1 known as Tarrock1",
      "clbkSetClassCaps 1",
      "ovcInit 2 known as Tarrock2",
      "clbkSetClassCaps 2",
      "ovcInit 3 known as Tarrock3",
      "clbkSetClassCaps 3",
      "ovcExit 1",
      "ovcExit 2",
      "ovcExit 3",
  };
  std::vector<std::string> hostLog;
  for (const Json& line : summary.at("hostLog")) hostLog.push_back(line.get<std::string>());
  EXPECT_EQ(hostLog, calls);
  for (const std::string& line : calls) {
    EXPECT_NE(last.out.find("  " + line + "\n"), std::string::npos) << line << " in\n" << last.out;
  }
  // The module is unloaded after the summary is written: only the log file has the last line.
  std::istringstream log(Contents(root / "Host.log"));
  std::vector<std::string> written;
  for (std::string line; std::getline(log, line);) written.push_back(line);
  std::vector<std::string> expected = calls;
  expected.push_back("unloaded");
  EXPECT_EQ(written, expected);
}

// The module is the root's own, though simhost's folder holds one of that name: on Windows a
// relative path would find simhost's first.
TEST_F(SimhostProgram, TheModuleIsTheRootsOwnWhereSimhostsFolderHoldsOneOfTheSameName) {
  const fs::path root = RootWithModule(folder / "root", SIMHOST_FIXTURES, "LoggingModule");
  fs::rename(root / "Modules" / ("LoggingModule" + std::string(MODULE_FILE_SUFFIX)),
             root / "Modules" / TARROCK_FILE);
  const Json summary = RunForSummary({"--root", root.string(), "--duration", "0.01"});
  ASSERT_FALSE(summary.at("hostLog").empty());
  EXPECT_EQ(summary.at("hostLog").at(0), "ovcInit 1 known as Tarrock1");
}

// A host log line reaches the terminal escaped as the summary escapes it, and the summary keeps
// the line as the module wrote it.
TEST_F(SimhostProgram, AHostLogLineIsShownEscaped) {
  const Json summary = RunForSummary(
      {"--root", SIMHOST_FIXTURES, "--module", "RawLoggingModule", "--duration", "0.01"});
  EXPECT_NE(last.out.find("  \\u001b[31mred\\rover\xEF\xBF\xBD\xEF\xBF\xBD\\u009b\n"),
            std::string::npos)
      << last.out;
  EXPECT_EQ(last.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(last.out.find('\r'), std::string::npos);
  EXPECT_EQ(summary.at("hostLog").at(1).get<std::string>(),
            "\x1b[31mred\rover\xEF\xBF\xBD\xEF\xBF\xBD\xC2\x9B");
}

// A problem that quotes what a scenario file holds reaches the terminal escaped too: a file someone
// else wrote must not drive the user's terminal.
TEST_F(SimhostProgram, AProblemQuotingAFileIsShownEscaped) {
  const fs::path scenario = folder / "escape.toml";
  std::ofstream(scenario) << "duration = 1\n\"\\u001b[31mkey\" = 3\n";
  const Outcome o = Run({"--scenario", scenario.string()});
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_NE(o.err.find("unknown key '\\u001b[31mkey'"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
}

// A module that ends the process through exit(0), as though all were well, fails the run: simhost
// says so, writes nothing and leaves no temporary file.
TEST_F(SimhostProgram, AModuleThatEndsTheProcessByExitFailsTheRunAndWritesNothing) {
  const fs::path json = folder / "old.json";
  std::ofstream(json) << "an earlier run's";
  const Outcome o =
      Run({"--root", SIMHOST_FIXTURES, "--module", "ExitingModule", "--json", json.string()});
  EXPECT_EQ(o.status, 3) << o.err;
  const std::string said = ON_WINDOWS ? "simhost: the process was ended by the module through exit"
                                      : "simhost: the process was ended by the module through "
                                        "exit(0) before the run was done; no output was written";
  EXPECT_EQ(o.err.rfind(said, 0), 0u) << o.err;
  EXPECT_EQ(Contents(json), "an earlier run's");
  EXPECT_EQ(FilesStartingWith(folder, ".").size(), 0u) << "no temporary file is left";
}

// A module that calls abort ends simhost by that signal, but simhost says so first, writes nothing
// and leaves no temporary file.
TEST_F(SimhostProgram, AModuleThatAbortsIsNamedAndLeavesNoTemporaryFile) {
  const fs::path json = folder / "old.json";
  std::ofstream(json) << "an earlier run's";
  const Outcome o = Run({"--root", SIMHOST_FIXTURES, "--module", "AbortingModule", "--json",
                         json.string(), "--plot", (folder / "road.svg").string()});
  EXPECT_TRUE(EndedByAbort(o.raw)) << "status " << o.status << ", signal " << o.signal;
  EXPECT_EQ(o.err.rfind("simhost: the process was ended through abort, as a module does when it "
                        "cannot go on; the host log's last line: ",
                        0),
            0u)
      << o.err;
  EXPECT_EQ(Contents(json), "an earlier run's");
  EXPECT_FALSE(fs::exists(folder / "road.svg"));
  EXPECT_EQ(FilesStartingWith(folder, ".").size(), 0u) << "no temporary file is left";
}

// A module that sets its vessels down where none can stand fails the run: each such vessel is
// stopped, with the reason in the report, the summary and one line on stderr, and never called
// again; the one it sets down on its feet lands.
TEST_F(SimhostProgram, AModulesImpossibleLandingFailsTheRunAndSaysWhy) {
  const fs::path root = RootWithModule(folder / "root", SIMHOST_FIXTURES, "MisplacingModule");
  const fs::path json = folder / "summary.json", plot = folder / "road.svg";
  const Outcome o = Run({"--root",    root.string(), "--module",   "MisplacingModule",
                         "--vessels", "5",           "--pitch",    "0",
                         "--bank",    "0",           "--velocity", "0,0,0",
                         "--spin",    "0,0,0",       "--height",   "10",
                         "--json",    json.string(), "--plot",     plot.string()});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(
      o.err.rfind("simhost: 4 vessels were stopped, the first Tarrock1 at 0.001 s: its module "
                  "set it down at a state that is not finite: ",
                  0),
      0u)
      << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  const char* const reasons[] = {
      "height nan m, arot nan",
      "rad, beyond the poles",
      "its lowest touchdown point 50 m above the ground, not on it",
      "its lowest touchdown point 3 m below the ground, not on it",
  };
  const Json vessels = Json::parse(Contents(json)).at("vessels");
  ASSERT_EQ(vessels.size(), 5u);
  for (std::size_t i = 0; i < std::size(reasons); ++i) {
    SCOPED_TRACE(reasons[i]);
    const Json& v = vessels[i];
    EXPECT_EQ(v.at("stoppedAt"), 0.001);
    EXPECT_NE(v.at("stoppedBecause").get<std::string>().find(reasons[i]), std::string::npos)
        << v.at("stoppedBecause");
    EXPECT_TRUE(v.at("landedChanges").empty());
    EXPECT_NE(o.out.find("0.001 s  stopped      its module set it down"), std::string::npos);
  }
  EXPECT_TRUE(vessels[4].at("landed").get<bool>());
  EXPECT_TRUE(vessels[4].at("stoppedBecause").is_null());
  EXPECT_EQ(o.out.find("landed       height nan"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("on points \n"), std::string::npos) << o.out;
  EXPECT_NE(Contents(plot).find(">5 vessels: released, 1 touched down, 1 landed, 4 stopped</text>"),
            std::string::npos);
}

// Driven down by its thrust, a vessel meets the ground at 217 m/s, 2.17 m a step: the run fails
// and says so rather than pass a landing the contact never resolved.
TEST_F(SimhostProgram, ATouchdownFasterThanTheStepResolvesFailsTheRun) {
  const Outcome o = Run({"--gravity", "0", "--height", "100000", "--velocity", "0,0,0", "--spin",
                         "0,0,0", "--pitch", "0", "--bank", "0", "--step", "0.01", "--duration",
                         "1500", "--fire", "down:0:1500"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("simhost: 1 vessel was stopped, the first Tarrock1 at 921.95 s: it met the "
                       "ground at 216.9 m/s, 2.17 m in a step of 0.01 s"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(o.out.find("touchdown"), std::string::npos) << o.out;
}

// simhost ends as the process ends, but says why: an exception that nothing caught is named as
// such, not blamed on the host log. On Windows the module's own C++ runtime, which the exception
// leaves the module with, names it; simhost then says that the process was ended.
TEST_F(SimhostProgram, AnExceptionThatNothingCaughtIsNamedWhenTheProcessEnds) {
  const Outcome o = Run({"--root", SIMHOST_FIXTURES, "--module", "ThrowingModule"});
  EXPECT_TRUE(EndedByAbort(o.raw)) << "status " << o.status << ", signal " << o.signal;
  const std::string named =
      ON_WINDOWS ? "the fixture's set-up gave up"
                 : "simhost: the process was ended by an exception that nothing caught: the "
                   "fixture's set-up gave up";
  EXPECT_NE(o.err.find(named), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("simhost: the process was ended "), std::string::npos) << o.err;
}

// A step of a picosecond: the time column stops at nanoseconds and every line is whole.
TEST_F(SimhostProgram, ATinyStepKeepsTheTimeColumnShortAndTheLinesWhole) {
  const Outcome o = Run({"--step", "1e-12", "--duration", "2e-10", "--linger", "0"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("0.000000000 s  released"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("0.0000000000"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("bank 8.0°\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("0.000000000 s  not landed   height"), std::string::npos) << o.out;
}

// The release line comes from the options alone, so every number's form shows: a south and east
// place, a heading turned into 0 to 360, a negative pitch, and a bank that rounds half to even.
TEST_F(SimhostProgram, TheReleaseLineWritesEachNumberInItsForm) {
  const Outcome o = Run({"--latitude", "-12.5", "--longitude", "100.25", "--heading", "-30",
                         "--pitch", "-5", "--bank", "0.25", "--height", "2", "--duration", "0.01"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\n     0.000 s  released     2.000 m up at 12.500000°S 100.250000°E, "
                       "heading 330.000°, pitch -5.0°, bank 0.2°\n"),
            std::string::npos)
      << o.out;
  // Zero given with a sign, or rounding to zero, is written without one.
  const Outcome zeros = Run({"--gravity", "-0", "--heading", "-0", "--pitch", "-0.00001", "--bank",
                             "-0", "--duration", "0.01"});
  ASSERT_EQ(zeros.status, 0) << zeros.err;
  EXPECT_NE(zeros.out.find("surface gravity 0 m/s²\n"), std::string::npos) << zeros.out;
  EXPECT_NE(zeros.out.find("heading 0.000°, pitch 0.0°, bank 0.0°\n"), std::string::npos)
      << zeros.out;
}

// Numbers without the noise of their binary form: no -0.000, no heading of 360.000°, a step of
// 0.0005 s and not 5e-04 s, times in the trace as the step writes them.
TEST_F(SimhostProgram, TheReportAndTheTraceWriteNumbersWithoutNoise) {
  const fs::path trace = folder / "noise.csv";
  const Outcome o =
      Run({"--height=-0.0001", "--pitch", "0", "--bank", "0", "--heading", "359.9999999", "--step",
           "0.0005", "--duration", "0.01", "--trace", trace.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find(", step 0.0005 s,"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("released     0.000 m up at "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(", heading 0.000°, pitch 0.0°"), std::string::npos) << o.out;
  std::istringstream rows(Contents(trace));
  std::string row;
  std::getline(rows, row);
  for (int step = 0; std::getline(rows, row); ++step) {
    char time[32];
    std::snprintf(time, sizeof time, "%d,%.4f,", step, step * 0.0005);
    EXPECT_EQ(row.rfind(time, 0), 0u) << row;
  }
}

// However many vessels the legend names, its last key stays inside the plot's width.
TEST_F(SimhostProgram, ThePlotsLegendFitsItsWidthForAnyNumberOfVessels) {
  for (const char* vessels : {"1", "8"}) {
    SCOPED_TRACE(vessels);
    const fs::path plot = folder / "legend.svg";
    ASSERT_EQ(Run({"--vessels", vessels, "--linger", "0", "--plot", plot.string()}).status, 0);
    const std::string svg = Contents(plot);
    const std::size_t key = svg.find(">landed upright</text>");
    ASSERT_NE(key, std::string::npos);
    const std::size_t x = svg.rfind("<text x=\"", key);
    ASSERT_NE(x, std::string::npos);
    // The key's text is about 100 pixels wide; the plot 1000.
    EXPECT_LE(std::stod(svg.substr(x + 9)) + 100, 1000) << svg.substr(x, key - x);
  }
}

TEST_F(SimhostProgram, AModuleWithoutItsServiceLibraryEndsTheRunWithItsFatalLogLine) {
  const fs::path root = RootWithModule(folder / "root", SIMHOST_ROOT, "Tarrock");
  RunFromRoot(root);

  const Outcome o = Run({"--root", root.string()});
  EXPECT_TRUE(EndedByAbort(o.raw)) << "status " << o.status << ", signal " << o.signal;
  std::istringstream log(Contents(root / "Host.log"));
  std::string line, lastLine;
  while (std::getline(log, line)) lastLine = line;
  EXPECT_EQ(lastLine, FATAL_LINE);
  EXPECT_NE(o.err.find(FATAL_LINE), std::string::npos) << o.err;
}

// The host log's lines reach the report and the fatal end whatever becomes of the file, and a
// file that could not be written is said to be so. A folder in its place can be neither removed
// nor written, by root either; the earlier log it stands for is not added to.
TEST_F(SimhostProgram, TheHostLogIsShownWhenItsFileCannotBeWritten) {
  // Windows refuses to remove a folder that holds something as it refuses any access.
  const std::string unwritten =
      std::string("(Host.log could not be written: the earlier one could not be removed: ") +
      (ON_WINDOWS ? "Permission denied" : "Directory not empty") + ")";
  const fs::path fatal = RootWithModule(folder / "fatal", SIMHOST_ROOT, "Tarrock");
  const fs::path logging = RootWithModule(folder / "logging", SIMHOST_FIXTURES, "LoggingModule");
  for (const fs::path& root : {fatal, logging}) {
    fs::create_directories(root / "Host.log" / "in the way");
  }
  RunFromRoot(fatal);
  Outcome o = Run({"--root", fatal.string()});
  EXPECT_TRUE(EndedByAbort(o.raw)) << "status " << o.status << ", signal " << o.signal;
  EXPECT_NE(o.err.find("the host log's last line: " + FATAL_LINE + " " + unwritten),
            std::string::npos)
      << o.err;

  o = Run({"--root", logging.string(), "--module", "LoggingModule", "--duration", "0.01"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("host log: \n  ovcInit 1 known as Tarrock1\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  " + unwritten + "\n"), std::string::npos) << o.out;
}

// In CLI11's layout: the option, its value and its default as "=DEFAULT", then the help.
TEST_F(SimhostProgram, HelpListsEveryOptionWithItsDefault) {
  constexpr std::size_t HELP_COLUMN = 36;
  const Outcome o = Run({"--help"});
  EXPECT_EQ(o.status, 0);
  const std::pair<const char*, const char*> options[] = {
      {"--module NAME=Tarrock", ""},
      {"--vessels N=1", ""},
      {"--name BASE=Tarrock", ""},
      {"--radius M=6371000", ""},
      {"--gravity M/S2=9.81", ""},
      {"--longitude DEG=-80.6", ""},
      {"--latitude DEG=28.5", ""},
      {"--height M=3", ""},
      {"--heading DEG=60", ""},
      {"--heading-step DEG=0", ""},
      {"--pitch DEG=7", ""},
      {"--bank DEG=8", ""},
      {"--velocity F,R,U=3,5,0", ""},
      {"--spin X,Y,Z=-10,40,0", ""},
      {"--fire GROUP:START:END[:LEVEL]", "none by default"},
      {"--step S=0.001", ""},
      {"--duration S=30", ""},
      {"--linger S=1", ""},
      {"--root DIR", "(default: the folder simhost"},
      {"--scenario FILE.toml", "override the file's"},
      {"--trace FILE.csv", ""},
      {"--plot FILE.svg", ""},
      {"--draw FILE.svg", "top, side and front views"},
      {"--json FILE", ""},
      {"--help", ""},
  };
  for (const auto& [option, words] : options) {
    const std::size_t at = o.out.find(std::string("\n  ") + option + " ");
    ASSERT_NE(at, std::string::npos) << option << " in\n" << o.out;
    // Nothing but spaces between the option and its help, which starts in the help's column.
    EXPECT_EQ(o.out.find_first_not_of(' ', at + 3 + std::strlen(option)), at + 1 + HELP_COLUMN)
        << option << " in\n"
        << o.out;
    const std::size_t end = o.out.find("\n  --", at + 1);
    std::string help = o.out.substr(at, end - at);
    // Wrapped lines joined again.
    for (std::size_t gap; (gap = help.find("\n ")) != std::string::npos;) {
      const std::size_t next = help.find_first_not_of(' ', gap + 1);
      help.replace(gap, next - gap, " ");
    }
    EXPECT_NE(help.find(words), std::string::npos) << option << ": " << help;
  }
}

}  // namespace
