// A file's identity from an open handle: the volume's serial number and the file's index, which
// Windows keeps for the file itself and not for the name it was reached by.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "simhost/platform/file_identity.h"

namespace simhost {

FileIdentity IdentityOf(const std::filesystem::path& path) {
  // No access asked for, and every sharing allowed: the file is only asked about. A folder opens
  // only with backup semantics.
  const HANDLE file =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  FileIdentity id{FileKind::OTHER, 0, 0};
  BY_HANDLE_FILE_INFORMATION information{};
  // A device such as NUL or CON is no file on a disk and has no index.
  if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &information)) {
    id.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::FOLDER
                                                                        : FileKind::REGULAR;
    id.volume = information.dwVolumeSerialNumber;
    id.index =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  }
  ::CloseHandle(file);
  return id;
}

}  // namespace simhost
