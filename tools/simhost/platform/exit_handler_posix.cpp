// Exit handlers: glibc's on_exit hands over the exit's status; elsewhere atexit does not.
#include <cstdlib>

#include "simhost/platform/exit_handler.h"

namespace simhost {

namespace {

void (*onExit)(int) = nullptr;

#ifdef __GLIBC__
void WithStatus(int status, void*) { onExit(status); }
#endif
void WithoutStatus() { onExit(-1); }

}  // namespace

void CallOnExit(void (*handler)(int status)) {
  onExit = handler;
#ifdef __GLIBC__
  on_exit(WithStatus, nullptr);
#else
  std::atexit(WithoutStatus);
#endif
  std::at_quick_exit(WithoutStatus);
}

}  // namespace simhost
