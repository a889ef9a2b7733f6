// The abnormal end through the C++ runtime's terminate handler, which simhost shares with the
// modules it loads, and a module's exit through the C library's exit handlers, which glibc
// hands the exit's status.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "simhost/platform/abnormal_end.h"

namespace simhost {

namespace {

void (*reportBeforeEnd)() = nullptr;

[[noreturn]] void ReportAndAbort() {
  reportBeforeEnd();
  std::abort();
}

void (*reportExit)(int) = nullptr;
int exitEndStatus = 0;
bool watchingExits = false;

void ReportExit(int status) {
  if (!watchingExits) return;
  watchingExits = false;
  reportExit(status);
  // What the report holds so far reaches its reader; nothing runs after the module's exit.
  std::fflush(nullptr);
  _exit(exitEndStatus);
}

#ifdef __GLIBC__
void ReportExitWithStatus(int status, void*) { ReportExit(status); }
#endif
void ReportExitWithoutStatus() { ReportExit(-1); }

}  // namespace

ModuleExitWatch::ModuleExitWatch(void (*report)(int status), int endStatus) {
  static bool installed = false;
  if (!installed) {
    installed = true;
#ifdef __GLIBC__
    on_exit(ReportExitWithStatus, nullptr);
#else
    std::atexit(ReportExitWithoutStatus);
#endif
    std::at_quick_exit(ReportExitWithoutStatus);
  }
  reportExit = report;
  exitEndStatus = endStatus;
  watchingExits = true;
}

ModuleExitWatch::~ModuleExitWatch() { watchingExits = false; }

void ReportBeforeAbnormalEnd(void (*report)()) {
  reportBeforeEnd = report;
  std::set_terminate(ReportAndAbort);
}

}  // namespace simhost
