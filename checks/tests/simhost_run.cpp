// Running simhost as a child process with its output kept in files.
#include "tests/simhost_run.h"

#include <fstream>
#include <sstream>

#include "tests/simhost_paths.h"

namespace fs = std::filesystem;

// Runs simhost as a child process whose stdout and stderr go to files in a temporary folder named
// after this process, then reads them back. The constructor empties and recreates that folder and
// the destructor deletes it. Start launches `program` with those files, and Finish waits and reads
// them into an Outcome. RunFromRoot must come before Start for the copied program to run.
// RunForSummary adds a `--json` path and parses the summary written there.
std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& start) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // rfind from position 0 matches only a prefix; subfolders are not searched and the order is
    // the iterator's.
    if (entry.path().filename().string().rfind(start, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

fs::path RootWithModule(const fs::path& root, const fs::path& from, const std::string& name) {
  const std::string file = name + MODULE_FILE_SUFFIX;
  fs::create_directories(root / "Modules");
  // copy_file with default options throws if the file already exists, so each root takes a given
  // module once.
  fs::copy_file(from / "Modules" / file, root / "Modules" / file);
  return root;
}

SimhostRun::SimhostRun()
    : folder(fs::temp_directory_path() / ("simhost_test_" + std::to_string(OwnProcessId()))) {
  // Clears any folder left under the same process id so stale output is never read.
  fs::remove_all(folder);
  fs::create_directories(folder);
}

SimhostRun::~SimhostRun() { fs::remove_all(folder); }

ChildProcess SimhostRun::Start(const std::vector<std::string>& args) {
  return StartChild(program.string(), args, folder / "stdout", folder / "stderr");
}

Outcome SimhostRun::Finish(ChildProcess child) {
  Outcome o;
  // Assigns only the ChildEnd part, leaving out and err for the file reads below.
  static_cast<ChildEnd&>(o) = WaitForChild(child);
  o.out = Contents(folder / "stdout");
  o.err = Contents(folder / "stderr");
  return o;
}

void SimhostRun::RunFromRoot(const fs::path& root) {
  program = root / fs::path(SIMHOST_PROGRAM).filename();
  fs::copy_file(SIMHOST_PROGRAM, program);
  fs::copy_file(fs::path(SIMHOST_ROOT) / STANDIN_HOST_FILE, root / STANDIN_HOST_FILE);
}

Json SimhostRun::RunForSummary(std::vector<std::string> args) {
  const fs::path json = folder / "summary.json";
  args.insert(args.end(), {"--json", json.string()});
  // Kept in `last` so a test can inspect the output after a failed expectation.
  last = Run(args);
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.err, "");
  return Json::parse(Contents(json));
}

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
