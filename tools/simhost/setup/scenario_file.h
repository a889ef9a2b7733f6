// Scenario files: the planet, the run and its vessels written down once, in TOML.
#pragma once

#include <string>
#include <variant>

#include "simhost/setup/scenario.h"

namespace simhost {

// Files larger than this are no scenario a person wrote, and not read whole.
inline constexpr std::size_t LARGEST_SCENARIO_FILE = 64u << 20;  // bytes

// The scenario in the file at that path, its values checked against the bounds the command line
// keeps; or one line naming the file, the line and column where the problem lies, and what it is.
// The path is named as given, relative to where simhost was started.
std::variant<Scenario, std::string> ReadScenarioFile(const std::string& path);
// The same for text already read, named as the file it came from.
std::variant<Scenario, std::string> ReadScenarioText(const std::string& text,
                                                     const std::string& path);

}  // namespace simhost
