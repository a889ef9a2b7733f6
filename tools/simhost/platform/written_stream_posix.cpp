// Descriptors named by the links of /dev and /proc, and streams through them.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "simhost/platform/written_stream.h"

namespace simhost {

namespace {

namespace fs = std::filesystem;

bool Digits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A folder of descriptor links, by its canonical path: Linux's /proc/PID/fd and
// /proc/PID/task/TID/fd (which /proc/self and /proc/thread-self lead to), or a system's /dev/fd
// where that is a folder of its own rather than a link into /proc.
bool DescriptorFolder(const fs::path& folder, std::string& process) {
  std::vector<std::string> parts;
  for (const fs::path& part : folder) parts.push_back(part.string());
  if (parts == std::vector<std::string>{"/", "dev", "fd"}) {
    process = std::to_string(getpid());
    return true;
  }
  const bool proc = parts.size() >= 4 && parts[0] == "/" && parts[1] == "proc" &&
                    Digits(parts[2]) && parts.back() == "fd";
  const bool task = parts.size() == 6 && parts[3] == "task" && Digits(parts[4]);
  if (!proc || !(parts.size() == 4 || task)) return false;
  process = parts[2];
  return true;
}

}  // namespace

NamedDescriptor DescriptorNamed(const fs::path& path) {
  fs::path at = path;
  // As many links as Linux follows before it gives up.
  for (int links = 0; links <= 40; ++links) {
    std::error_code error;
    const fs::path folder = fs::canonical(at.parent_path(), error);
    std::string process;
    if (!error && Digits(at.filename().string()) && DescriptorFolder(folder, process)) {
      if (process != std::to_string(getpid())) return {true, -1};
      return {true, std::stoi(at.filename().string())};
    }
    if (!fs::is_symlink(at, error)) return {};
    const fs::path next = fs::read_symlink(at, error);
    if (error) return {};
    // A relative link leads from the folder that holds it.
    at = at.parent_path() / next;
  }
  return {};
}

fs::path PathOfDescriptor(int descriptor) { return "/dev/fd/" + std::to_string(descriptor); }

std::FILE* OpenToWrite(const fs::path& path) { return std::fopen(path.c_str(), "w"); }

std::FILE* OpenToAppend(const fs::path& path) { return std::fopen(path.c_str(), "a"); }

std::FILE* WriteThrough(int descriptor) {
  const int copy = dup(descriptor);
  if (copy < 0) return nullptr;
  std::FILE* stream = fdopen(copy, "w");
  if (stream == nullptr) {
    const int why = errno;
    close(copy);
    errno = why;
  }
  return stream;
}

}  // namespace simhost
