// Exit handlers through atexit, which is not told the exit's status; MinGW-w64 has no
// at_quick_exit.
#include <cstdlib>

#include "simhost/platform/exit_handler.h"

namespace simhost {

namespace {

void (*onExit)(int) = nullptr;

void WithoutStatus() { onExit(-1); }

}  // namespace

void CallOnExit(void (*handler)(int status)) {
  onExit = handler;
  std::atexit(WithoutStatus);
}

}  // namespace simhost
