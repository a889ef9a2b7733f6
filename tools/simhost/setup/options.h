// simhost's command line: the scenario, the module and the outputs.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "simhost/setup/scenario.h"

namespace simhost {

struct Options {
  std::string root;  // empty: the folder simhost lies in
  std::string module = "Tarrock";
  std::string scenario;  // a scenario file, empty for none
  RunSettings run;
  // The settings of the run that the command line gave, which override a scenario file's.
  std::vector<NumberField<RunSettings>> runGiven;
  // The vessels, when no scenario file names them.
  VesselGroup vessels;
  std::string trace;
  std::string plot;
  std::string json;
  std::string draw;
  bool help = false;
};

// The options, or one line that names what is wrong with the command line.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string_view>& args);

// Every option with its default.
std::string HelpText();

// The scenario of a run without a scenario file.
Scenario CommandLineScenario(const Options& options);

}  // namespace simhost
