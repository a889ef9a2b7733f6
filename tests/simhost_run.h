// simhost as a user runs it: a child process in the built host root, judged by its exit status,
// its output and the summary it writes, in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;

inline constexpr double REST_HEIGHT = 1.24572;  // m, where the module sets a Tarrock down
inline constexpr double UPRIGHT = 1e-9;         // rad

// Landed, upright by the host's own check, at the rest height, and not before the host first saw
// the vessel at rest.
void ExpectLandedUpright(const Json& vessel);

std::string Contents(const std::filesystem::path& file);

// The files in the folder whose names start so.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& start);

struct Outcome {
  int status = -1;  // exit status, or -1 when a signal ended it
  int signal = 0;
  std::string out, err;
};

class SimhostRun : public testing::Test {
 protected:
  SimhostRun();
  ~SimhostRun() override;

  Outcome Run(const std::vector<std::string>& args) { return Finish(Start(args)); }
  pid_t Start(const std::vector<std::string>& args);
  Outcome Finish(pid_t child);

  // Runs simhost with a summary and returns it; the run must succeed without a word on stderr.
  Json RunForSummary(std::vector<std::string> args);

  std::filesystem::path folder;
  Outcome last;
};
