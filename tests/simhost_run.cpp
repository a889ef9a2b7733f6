// Running simhost as a child process with its output kept in files.
#include "simhost_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "simhost_paths.h"

namespace fs = std::filesystem;

// Reads the whole file into a string; a missing file yields an empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// rfind(start, 0) == 0 is a prefix test; the paths come back in directory-iteration order, which
// is unspecified.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& start) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(start, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// The folder is named after this process id, so test processes running side by side never share a
// folder; leftovers from an earlier process with the same id are removed first.
SimhostRun::SimhostRun()
    : folder(fs::temp_directory_path() / ("simhost_test_" + std::to_string(getpid()))) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

SimhostRun::~SimhostRun() { fs::remove_all(folder); }

// argv points into the strings of args, which outlive execv. Exit code 126 means the output files
// could not be opened, 127 that execv failed.
pid_t SimhostRun::Start(const std::vector<std::string>& args) {
  const fs::path out = folder / "stdout", err = folder / "stderr";
  std::vector<char*> argv{const_cast<char*>(SIMHOST_PROGRAM)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // A run that hangs ends by the alarm instead of holding up the tests.
    alarm(120);
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
      _exit(126);
    execv(SIMHOST_PROGRAM, argv.data());
    _exit(127);
  }
  return child;
}

// Finish blocks until the child ends; status stays -1 when a signal killed it, and signal stays 0
// when it exited.
Outcome SimhostRun::Finish(pid_t child) {
  const fs::path out = folder / "stdout", err = folder / "stderr";
  int status = 0;
  waitpid(child, &status, 0);
  Outcome o;
  if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
  o.out = Contents(out);
  o.err = Contents(err);
  return o;
}

// Adds the --json option to the caller's arguments, so a test need not name the summary file;
// parse throws if the file is missing or malformed.
Json SimhostRun::RunForSummary(std::vector<std::string> args) {
  const fs::path json = folder / "summary.json";
  args.insert(args.end(), {"--json", json.string()});
  last = Run(args);
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.err, "");
  return Json::parse(Contents(json));
}

// A failed ASSERT returns from this helper only, and the trace names the vessel in every failure.
// The height must equal REST_HEIGHT exactly.
void ExpectLandedUpright(const Json& v) {
  SCOPED_TRACE(v.at("name").get<std::string>());
  ASSERT_TRUE(v.at("landed").get<bool>());
  EXPECT_LT(v.at("upAngle").get<double>(), UPRIGHT);
  EXPECT_LT(v.at("forwardAngle").get<double>(), UPRIGHT);
  EXPECT_EQ(v.at("height").get<double>(), REST_HEIGHT);
  ASSERT_FALSE(v.at("restStep").is_null());
  EXPECT_GE(v.at("landedStep").get<double>(), v.at("restStep").get<double>());
  EXPECT_GE(v.at("landedAt").get<double>(), v.at("touchdownAt").get<double>());
}
