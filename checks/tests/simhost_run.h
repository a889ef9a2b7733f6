// simhost as a user runs it: a child process in the built host root, judged by its exit status,
// its output and the summary it writes, in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/platform/child_process.h"
#include "tests/simhost_paths.h"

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

// A host root of its own at that path, holding a copy of the module of that name from the host
// root `from`: a run that wrongly wrote onto it would not destroy the built one.
std::filesystem::path RootWithModule(const std::filesystem::path& root,
                                     const std::filesystem::path& from, const std::string& name);

struct Outcome : ChildEnd {
  std::string out, err;
};

class SimhostRun : public testing::Test {
 protected:
  SimhostRun();
  ~SimhostRun() override;

  Outcome Run(const std::vector<std::string>& args) { return Finish(Start(args)); }
  ChildProcess Start(const std::vector<std::string>& args);
  Outcome Finish(ChildProcess child);

  // Runs simhost with a summary and returns it; the run must succeed without a word on stderr.
  Json RunForSummary(std::vector<std::string> args);

  // Puts simhost and the host library it imports into that host root and runs that copy from
  // then on. On Windows a module's relative LoadLibraryA searches the program's folder before the
  // working folder: only a root that holds its own simhost finds the cargo service there, or
  // misses it, as the host's root does.
  void RunFromRoot(const std::filesystem::path& root);

  std::filesystem::path folder;
  std::filesystem::path program = SIMHOST_PROGRAM;
  Outcome last;
};
