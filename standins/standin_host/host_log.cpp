// oapiWriteLog: one line appended to the host's log file.
#include <cstdio>

#include "host/oapi.h"
#include "standin_host/host.h"

// Opened, written and closed for each line: the module's fatal path ends the process right after.
void oapiWriteLog(HostText line) {
  standin::Record("", std::string("oapiWriteLog(") + line + ")");
  if (std::FILE* log = std::fopen(standin::HOST_LOG_FILE, "a")) {
    std::fprintf(log, "%s\n", line);
    std::fclose(log);
  }
}
