// simhost's command line: the scenario, the module and the outputs.
#pragma once

#include <Eigen/Core>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/host_types.h"

namespace simhost {

struct FireOption {
  THGROUP_TYPE group;
  double start, end;  // s
  double level;       // 0 to 1
};

// Beyond these a run would not end in a lifetime or the planet's arithmetic would overflow.
inline constexpr int MOST_VESSELS = 100000;
inline constexpr double MOST_RADIUS = 1e9;      // m
inline constexpr double MOST_GRAVITY = 1e4;     // m/s²
inline constexpr double HIGHEST_RELEASE = 1e7;  // m

// Angles in degrees and angular speeds in degrees per second, as the user gives them.
struct Options {
  std::string root;  // empty: the folder simhost lies in
  std::string module = "Tarrock";
  int vessels = 1;
  std::string name = "Tarrock";
  double radius = 6371000.0;
  double gravity = 9.81;
  double longitude = -80.6;
  double latitude = 28.5;
  double height = 3.0;
  double heading = 60.0;
  double headingStep = 0.0;
  double pitch = 7.0;
  double bank = 8.0;
  Eigen::Vector3d velocity{3.0, 5.0, 0.0};  // m/s: along the heading, to its right, up
  Eigen::Vector3d spin{-10.0, 40.0, 0.0};   // deg/s about the vessel's x, y, z axes
  std::vector<FireOption> fire;
  double step = 0.001;
  double duration = 30.0;
  double linger = 1.0;
  std::string trace;
  std::string plot;
  std::string json;
  bool help = false;
};

// The options, or one line that names what is wrong with the command line.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string_view>& args);

// Every option with its default.
std::string HelpText();

// Three numbers as --velocity and --spin take them.
std::string ShownTriple(const Eigen::Vector3d& v);

// The role names --fire takes, for the thruster group roles.
const char* GroupName(THGROUP_TYPE group);

}  // namespace simhost
