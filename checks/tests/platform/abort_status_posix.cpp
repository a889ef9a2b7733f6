// An aborted child dies by SIGABRT.
#include <sys/wait.h>

#include <csignal>

#include "tests/platform/abort_status.h"

bool EndedByAbort(int exitStatus) {
  return WIFSIGNALED(exitStatus) && WTERMSIG(exitStatus) == SIGABRT;
}
