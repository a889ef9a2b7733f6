// A terminal is a console: the C runtime's isatty also says so of the NUL device.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "simhost/platform/terminal.h"

namespace simhost {

bool ProgressTerminal() {
  const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(console, &mode)) return false;
  ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  return true;
}

}  // namespace simhost
