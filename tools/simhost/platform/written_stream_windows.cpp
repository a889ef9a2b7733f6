// Windows names no descriptor by a path; its files open through their UTF-16 names, shared for
// deleting: a run that ends while an output is open can still remove its temporary file.
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "simhost/platform/written_stream.h"

namespace simhost {

NamedDescriptor DescriptorNamed(const std::filesystem::path&) { return {}; }

std::filesystem::path PathOfDescriptor(int) { return {}; }

namespace {

// The C runtime's number for why Windows refused the file.
int ErrnoOf(DWORD problem) {
  switch (problem) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

std::FILE* OpenShared(const std::filesystem::path& path, bool append) {
  const HANDLE file =
      ::CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(::GetLastError());
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), append ? _O_APPEND : 0);
  if (descriptor < 0) {
    ::CloseHandle(file);
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, append ? "a" : "w");
  if (stream == nullptr) {
    const int why = errno;
    _close(descriptor);
    errno = why;
  }
  return stream;
}

}  // namespace

std::FILE* OpenToWrite(const std::filesystem::path& path) { return OpenShared(path, false); }

std::FILE* OpenToAppend(const std::filesystem::path& path) { return OpenShared(path, true); }

std::FILE* WriteThrough(int descriptor) {
  const int copy = _dup(descriptor);
  if (copy < 0) return nullptr;
  std::FILE* stream = _fdopen(copy, "w");
  if (stream == nullptr) {
    const int why = errno;
    _close(copy);
    errno = why;
  }
  return stream;
}

}  // namespace simhost
