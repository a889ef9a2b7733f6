// The loaded files as the kernel lists the process's mappings in /proc/self/maps.
#include <fstream>
#include <sstream>
#include <string>

#include "simhost/platform/loaded_files.h"

namespace simhost {

std::vector<std::filesystem::path> LoadedFilePaths() {
  std::vector<std::filesystem::path> files;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // address perms offset device inode path
    std::istringstream fields(line);
    std::string address, perms, offset, device, inode, path;
    fields >> address >> perms >> offset >> device >> inode;
    std::getline(fields >> std::ws, path);
    if (path.empty() || path[0] != '/' || inode == "0") continue;
    if (!files.empty() && files.back() == path) continue;
    files.emplace_back(path);
  }
  return files;
}

}  // namespace simhost
