// Ending signals through sigaction, held back with sigprocmask.
#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "simhost/platform/ending_signals.h"

namespace simhost {

namespace {

// SIGQUIT is a terminal's Ctrl+Backslash, as SIGINT is its Ctrl+C.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void (*cleanupBeforeEnd)() = nullptr;
// The mask before the outermost hold; holds are made by the main thread only.
sigset_t maskBeforeHold;
int holds = 0;

void EndBySignal(int signal) {
  cleanupBeforeEnd();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void CallBeforeEndingSignals(void (*cleanup)()) {
  if (cleanupBeforeEnd != nullptr) return;
  cleanupBeforeEnd = cleanup;
  for (int signal : ENDING_SIGNALS) {
    // A signal ignored at start (nohup, a shell's background job) ends nothing, so needs no
    // clean-up, and must stay ignored.
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = EndBySignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  if (holds++ > 0) return;
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : ENDING_SIGNALS) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &maskBeforeHold);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--holds == 0) sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
}

void RemoveFileAtOnce(const char* path) { unlink(path); }

}  // namespace simhost
