// A unique file through mkstemp, given the mode a file made by open would have, or the rights of
// the file it replaces.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "simhost/platform/temporary_file.h"

namespace simhost {

namespace {

// Read and write for all that the umask leaves; mkstemp gives the owner alone.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::variant<std::filesystem::path, std::string> CreateUniqueFile(
    const std::filesystem::path& folder, const std::filesystem::path& prefix) {
  std::string pattern = (folder / prefix).native() + "XXXXXX";
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return std::string(std::strerror(errno));
  fchmod(descriptor, NewFileMode());
  close(descriptor);
  return std::filesystem::path(pattern);
}

void TakeRightsOf(const std::filesystem::path& replaced, const std::filesystem::path& file) {
  struct stat status {};
  if (stat(replaced.c_str(), &status) != 0) return;
  // Any owner for root; for others their own, and a group they are in.
  const bool groupKept = chown(file.c_str(), status.st_uid, status.st_gid) == 0 ||
                         chown(file.c_str(), static_cast<uid_t>(-1), status.st_gid) == 0;
  // The mode after the owner, whose change clears the set-user-ID and set-group-ID bits. The
  // group's rights were meant for that group, not for the one the new file has instead.
  mode_t mode = status.st_mode & 07777;
  if (!groupKept) mode &= static_cast<mode_t>(~070);
  chmod(file.c_str(), mode);
}

}  // namespace simhost
