// The process's abnormal end, which simhost reports before it comes: std::terminate, and on
// Windows also a module's own; and an exit that a module makes.
#pragma once

namespace simhost {

// From now on, report runs once before the process ends through std::terminate, which then
// aborts. On Windows each DLL carries a C++ runtime of its own, whose std::terminate never reaches
// simhost's: it ends in the C runtime's abort, which they all share, and report runs there too.
void ReportBeforeAbnormalEnd(void (*report)());

// While it lives, an exit the process makes through exit or quick_exit is a module's, as simhost
// never makes one: report runs with the status the module gave (-1 where the system does not tell
// it), and the process then ends with endStatus, whatever the module's was.
class ModuleExitWatch {
 public:
  ModuleExitWatch(void (*report)(int status), int endStatus);
  ~ModuleExitWatch();
  ModuleExitWatch(const ModuleExitWatch&) = delete;
  ModuleExitWatch& operator=(const ModuleExitWatch&) = delete;
};

}  // namespace simhost
