// The abnormal end through simhost's terminate handler, and through the C runtime's abort, which a
// module may call itself (and where, on Windows, a module's own C++ runtime ends): SIGABRT's
// handler runs before abort ends the process.
#include "simhost/platform/abnormal_end.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

namespace simhost {

namespace {

void (*reportTerminate)() = nullptr;
void (*reportAbort)() = nullptr;
volatile std::sig_atomic_t reported = 0;

[[noreturn]] void ReportAndAbort() {
  if (!reported) {
    reported = 1;
    reportTerminate();
  }
  std::abort();
}

// Returning lets abort go on to end the process.
void ReportOnAbort(int) {
  if (reported) return;
  reported = 1;
  reportAbort();
}

}  // namespace

void ReportBeforeAbnormalEnd(void (*onTerminate)(), void (*onAbort)()) {
  reportTerminate = onTerminate;
  reportAbort = onAbort;
  std::set_terminate(ReportAndAbort);
  std::signal(SIGABRT, ReportOnAbort);
}

std::string UncaughtException() {
  const std::exception_ptr exception = std::current_exception();
  if (!exception) return {};
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return std::string("an exception that nothing caught: ") + e.what();
  } catch (...) {
    return "an exception of unknown type that nothing caught";
  }
}

}  // namespace simhost
