// Outputs that would destroy what they must not: two outputs that are one file, or an output that
// is a file simhost loads or keeps for itself. Files are told apart by the file system's identity
// of each (device and inode, or Windows' file index) where they exist, and by their path with
// symbolic links resolved where they do not yet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace simhost {

struct PlannedOutput {
  const char* what;  // "trace", "plot", "summary"
  std::filesystem::path path;
};

// A file no output may replace, and what it is to simhost: "the module simhost loads".
struct GuardedFile {
  std::filesystem::path path;
  std::string role;
};

// One line naming the first clash; empty when there is none. Outputs that are neither regular
// files nor missing (a terminal, /dev/null), and those that name an open descriptor, replace
// nothing and are not compared.
std::string OutputClash(const std::vector<PlannedOutput>& outputs,
                        const std::vector<GuardedFile>& guarded);

// The files mapped into the process: simhost's program, its libraries, the module and whatever
// the module has loaded.
std::vector<GuardedFile> LoadedFiles();

}  // namespace simhost
