// The abnormal end through the C++ runtime's terminate handler, which simhost shares with the
// modules it loads.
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

}  // namespace

void ReportBeforeAbnormalEnd(void (*report)()) {
  reportBeforeEnd = report;
  std::set_terminate(ReportAndAbort);
}

}  // namespace simhost
