// The process's abnormal end, which simhost reports before it comes: std::terminate, and on
// Windows also a module's own.
#pragma once

namespace simhost {

// From now on, report runs once before the process ends through std::terminate, which then
// aborts. On Windows each DLL carries a C++ runtime of its own, whose std::terminate never reaches
// simhost's: it ends in the C runtime's abort, which they all share, and report runs there too.
void ReportBeforeAbnormalEnd(void (*report)());

}  // namespace simhost
