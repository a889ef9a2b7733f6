// A module's exit while simhost runs it: reported, and turned into a failure of the run.
#pragma once

namespace simhost {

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
