// The process's abnormal end, which simhost reports before it comes: std::terminate, and abort.
#pragma once

#include <string>

namespace simhost {

// From now on, onTerminate runs once before the process ends through std::terminate, which then
// aborts, and onAbort once before it ends through abort called by anyone else: a module that
// cannot go on, or on Windows a module's own C++ runtime (each DLL carries one there, whose
// std::terminate never reaches simhost's and ends in the C runtime's abort, which all share).
void ReportBeforeAbnormalEnd(void (*onTerminate)(), void (*onAbort)());

// In a terminate handler: the exception that nothing caught, as "an exception that nothing
// caught: WHAT"; empty when std::terminate was called without one.
std::string UncaughtException();

}  // namespace simhost
