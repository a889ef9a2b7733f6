// oapiWriteLog: one line appended to the host's log file, and kept in memory for whoever drives
// the host.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/oapi.h"
#include "standin_host/host.h"

namespace {

std::vector<std::string> lines;
std::string fileProblem;

}  // namespace

namespace standin {

void BeginHostLog() {
  lines.clear();
  fileProblem.clear();
  errno = 0;
  // An earlier log that stays, in a folder that may not be changed say, is not this run's to add
  // to.
  if (std::remove(HOST_LOG_FILE) != 0 && errno != ENOENT) {
    fileProblem = std::string("the earlier one could not be removed: ") + std::strerror(errno);
  }
}

const std::vector<std::string>& HostLogLines() { return lines; }

const std::string& HostLogFileProblem() { return fileProblem; }

}  // namespace standin

// Opened, written and closed for each line: the module's fatal path ends the process right after.
void oapiWriteLog(HostText line) {
  standin::Record("", std::string("oapiWriteLog(") + line + ")");
  lines.emplace_back(line);
  if (!fileProblem.empty()) return;
  errno = 0;
  std::FILE* log = std::fopen(standin::HOST_LOG_FILE, "a");
  const bool written = log != nullptr && std::fprintf(log, "%s\n", line) >= 0;
  const bool closed = log != nullptr && std::fclose(log) == 0;
  if (!written || !closed) {
    fileProblem = errno != 0 ? std::strerror(errno) : "an input or output error";
  }
}
