// Windows names no descriptor by a path; its files open through their UTF-16 names.
#include <io.h>

#include <cerrno>

#include "simhost/platform/written_stream.h"

namespace simhost {

NamedDescriptor DescriptorNamed(const std::filesystem::path&) { return {}; }

std::filesystem::path PathOfDescriptor(int) { return {}; }

std::FILE* OpenToWrite(const std::filesystem::path& path) { return _wfopen(path.c_str(), L"w"); }

std::FILE* OpenToAppend(const std::filesystem::path& path) { return _wfopen(path.c_str(), L"a"); }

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
