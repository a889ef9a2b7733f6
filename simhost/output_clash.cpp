// Comparing outputs with each other and with the files simhost must keep.
#include "simhost/output_clash.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace simhost {

namespace {

namespace fs = std::filesystem;

// An existing file is identified by its device and inode, so a hard link or a symbolic link to the
// same file compares equal. A file that does not exist yet is identified by its resolved path. An
// existing identity never equals one that does not exist.
struct Identity {
  bool exists = false;
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path resolved;  // for a file that does not exist yet

  bool operator==(const Identity& other) const {
    if (exists != other.exists) return false;
    return exists ? device == other.device && inode == other.inode : resolved == other.resolved;
  }
};

// stat follows symbolic links. When it fails, weakly_canonical resolves the part of the path that
// exists. If that also fails, the absolute path, normalised lexically, is the fallback.
Identity IdentityOf(const fs::path& path) {
  Identity id;
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    id.exists = true;
    id.regular = S_ISREG(status.st_mode);
    id.device = status.st_dev;
    id.inode = status.st_ino;
    return id;
  }
  std::error_code error;
  id.resolved = fs::weakly_canonical(path, error);
  if (error) id.resolved = fs::absolute(path, error).lexically_normal();
  return id;
}

// A file that an output would replace rather than write through.
bool Replaceable(const Identity& id) { return !id.exists || id.regular; }

}  // namespace

// Returns the first clash found as a message, or an empty string when there is none. Each output
// is compared with every earlier output, then with every guarded file. An output that exists but
// is not a regular file, such as a device, is skipped on both sides.
std::string OutputClash(const std::vector<PlannedOutput>& outputs,
                        const std::vector<GuardedFile>& guarded) {
  std::vector<Identity> ids;
  for (const PlannedOutput& out : outputs) ids.push_back(IdentityOf(out.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!Replaceable(ids[i])) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (Replaceable(ids[j]) && ids[i] == ids[j]) {
        return std::string("the ") + outputs[j].what + " and the " + outputs[i].what +
               " would be one file: " + outputs[i].path.string();
      }
    }
    for (const GuardedFile& file : guarded) {
      // The guarded file's identity is computed afresh for each output that is compared.
      if (ids[i] == IdentityOf(file.path)) {
        return std::string("the ") + outputs[i].what + " would replace " +
               outputs[i].path.string() + ", " + file.role;
      }
    }
  }
  return {};
}

// Takes the path as the rest of each /proc/self/maps line, so a path containing spaces is kept
// whole. Anonymous and bracketed mappings and inode 0 are skipped. If the file cannot be opened,
// the list is empty.
std::vector<GuardedFile> LoadedFiles() {
  std::vector<GuardedFile> files;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // address perms offset device inode path
    std::istringstream fields(line);
    std::string address, perms, offset, device, inode, path;
    fields >> address >> perms >> offset >> device >> inode;
    std::getline(fields >> std::ws, path);
    if (path.empty() || path[0] != '/' || inode == "0") continue;
    // Only adjacent mappings of the same file collapse into one entry, so a file mapped again
    // later may appear twice.
    if (!files.empty() && files.back().path == path) continue;
    files.push_back({path, "a file simhost has loaded"});
  }
  return files;
}

}  // namespace simhost
