// The abnormal end through simhost's terminate handler, and through the C runtime's abort, where
// a module's own runtime ends: SIGABRT's handler runs before abort ends the process.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "simhost/platform/abnormal_end.h"

namespace simhost {

namespace {

void (*reportBeforeEnd)() = nullptr;
volatile std::sig_atomic_t reported = 0;

void ReportOnce() {
  if (reported) return;
  reported = 1;
  reportBeforeEnd();
}

[[noreturn]] void ReportAndAbort() {
  ReportOnce();
  std::abort();
}

// Returning lets abort go on to end the process.
void ReportOnAbort(int) { ReportOnce(); }

void (*reportExit)(int) = nullptr;
int exitEndStatus = 0;
bool watchingExits = false;

void ReportExit(int status) {
  if (!watchingExits) return;
  watchingExits = false;
  reportExit(status);
  // What the report holds so far reaches its reader; nothing runs after the module's exit.
  std::fflush(nullptr);
  std::_Exit(exitEndStatus);
}

void ReportExitWithoutStatus() { ReportExit(-1); }

}  // namespace

ModuleExitWatch::ModuleExitWatch(void (*report)(int status), int endStatus) {
  static bool installed = false;
  if (!installed) {
    installed = true;
    std::atexit(ReportExitWithoutStatus);
  }
  reportExit = report;
  exitEndStatus = endStatus;
  watchingExits = true;
}

ModuleExitWatch::~ModuleExitWatch() { watchingExits = false; }

void ReportBeforeAbnormalEnd(void (*report)()) {
  reportBeforeEnd = report;
  std::set_terminate(ReportAndAbort);
  std::signal(SIGABRT, ReportOnAbort);
}

}  // namespace simhost
