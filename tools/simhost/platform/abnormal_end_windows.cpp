// The abnormal end through simhost's terminate handler, and through the C runtime's abort, where
// a module's own runtime ends: SIGABRT's handler runs before abort ends the process.
#include <csignal>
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

}  // namespace

void ReportBeforeAbnormalEnd(void (*report)()) {
  reportBeforeEnd = report;
  std::set_terminate(ReportAndAbort);
  std::signal(SIGABRT, ReportOnAbort);
}

}  // namespace simhost
