// Watching for a module's exit through the C library's exit handlers.
#include "simhost/module_exit_watch.h"

#include <cstdio>
#include <cstdlib>

#include "simhost/platform/exit_handler.h"

namespace simhost {

namespace {

void (*reportExit)(int) = nullptr;
int exitEndStatus = 0;
bool watching = false;

void ReportExit(int status) {
  if (!watching) return;
  watching = false;
  reportExit(status);
  // What the report holds so far reaches its reader; nothing else runs after the module's exit.
  std::fflush(nullptr);
  std::_Exit(exitEndStatus);
}

}  // namespace

ModuleExitWatch::ModuleExitWatch(void (*report)(int status), int endStatus) {
  static bool installed = false;
  if (!installed) {
    installed = true;
    CallOnExit(ReportExit);
  }
  reportExit = report;
  exitEndStatus = endStatus;
  watching = true;
}

ModuleExitWatch::~ModuleExitWatch() { watching = false; }

}  // namespace simhost
