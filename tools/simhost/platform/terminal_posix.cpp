// A terminal is what isatty says is one.
#include <unistd.h>

#include "simhost/platform/terminal.h"

namespace simhost {

bool ProgressTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace simhost
