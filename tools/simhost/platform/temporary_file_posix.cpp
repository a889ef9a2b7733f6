// A unique file through mkstemp, given the mode a file made by open would have.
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

}  // namespace simhost
