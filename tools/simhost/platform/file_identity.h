// What a path leads to, and which file it is by the file system's own account rather than by its
// spelling: device and inode, or on Windows the volume's serial number and the file's index.
#pragma once

#include <cstdint>
#include <filesystem>

namespace simhost {

enum class FileKind { MISSING, REGULAR, FOLDER, OTHER };

struct FileIdentity {
  FileKind kind = FileKind::MISSING;  // also when the path cannot be asked about
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
};

// Through symbolic links, as opening the path would go.
FileIdentity IdentityOf(const std::filesystem::path& path);

}  // namespace simhost
