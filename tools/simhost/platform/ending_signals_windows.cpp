// Ending signals as the console's control events. Windows runs their handler on a thread of its
// own while the program goes on, so a hold is a lock that the handler takes too, and keeps: the
// program stops at its next hold while the process ends.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <mutex>

#include "simhost/platform/ending_signals.h"

namespace simhost {

namespace {

void (*cleanupBeforeEnd)() = nullptr;
std::recursive_mutex changing;

BOOL WINAPI EndByConsoleEvent(DWORD) {
  changing.lock();
  cleanupBeforeEnd();
  // Not handled: the next handler, in the end Windows' own, ends the process.
  return FALSE;
}

}  // namespace

void CallBeforeEndingSignals(void (*cleanup)()) {
  if (cleanupBeforeEnd != nullptr) return;
  cleanupBeforeEnd = cleanup;
  ::SetConsoleCtrlHandler(EndByConsoleEvent, TRUE);
}

EndingSignalsHeld::EndingSignalsHeld() { changing.lock(); }

EndingSignalsHeld::~EndingSignalsHeld() { changing.unlock(); }

void RemoveFileAtOnce(const wchar_t* path) { ::DeleteFileW(path); }

}  // namespace simhost
