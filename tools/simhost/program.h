// simhost from command line to exit status.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace simhost {

// Exit status of a run that could not start: bad options, no root, no module, an unwritable output.
inline constexpr int USAGE_FAILURE = 2;

// Exit status of a run that went through, but in which some vessel's physics gave a state that is
// not finite, so that the vessel was stopped there.
inline constexpr int VESSEL_STOPPED = 1;

// Exit status of a run whose module ended the process itself through exit, whatever status it gave
// there: simhost says so, and writes no output.
inline constexpr int MODULE_ENDED_PROCESS = 3;

// Runs simhost with its arguments (the program name left out). ownFolder is where simhost lies,
// the host root unless --root names another.
int RunProgram(const std::vector<std::string_view>& args, const std::filesystem::path& ownFolder);

}  // namespace simhost
