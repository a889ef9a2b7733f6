// A file's identity from stat: its device and inode.
#include <sys/stat.h>

#include "simhost/platform/file_identity.h"

namespace simhost {

FileIdentity IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  // stat follows symbolic links, so a link gets its target's identity; any failure, such as a
  // missing path, gives the default MISSING identity.
  if (stat(path.c_str(), &status) != 0) return {};
  // Devices, pipes and sockets count as OTHER.
  const FileKind kind = S_ISREG(status.st_mode)   ? FileKind::REGULAR
                        : S_ISDIR(status.st_mode) ? FileKind::FOLDER
                                                  : FileKind::OTHER;
  return {kind, static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace simhost
