// Windows has no signals between processes: an aborted child ends with a small exit code (3 from
// the C runtime's abort), so anything but a clean 0 counts.
#include "tests/platform/abort_status.h"

bool EndedByAbort(int exitStatus) { return exitStatus != 0; }
