// Child processes through fork, execv and waitpid.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/platform/child_process.h"

ChildProcess StartChild(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& out, const std::filesystem::path& err) {
  // argv[0] is the program path; the strings stay owned by the caller and outlive exec, and argv
  // ends with the null execv requires.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // A run that hangs ends by the alarm instead of holding up the tests.
    alarm(120);
    // Exit code 126 means the output files could not be opened; 127 means execv itself failed.
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
      _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

ChildEnd WaitForChild(ChildProcess child) {
  int status = 0;
  waitpid(static_cast<pid_t>(child), &status, 0);
  ChildEnd end;
  end.raw = status;
  // A signalled child keeps status at -1, its default.
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

void KillChild(ChildProcess child) { kill(static_cast<pid_t>(child), SIGKILL); }

// Only SIGKILL counts, so the alarm's SIGALRM is not taken for a kill.
bool EndedByKill(const ChildEnd& end) { return end.signal == SIGKILL; }

bool SignalChild(ChildProcess child, int signal) {
  return kill(static_cast<pid_t>(child), signal) == 0;
}

int OwnProcessId() { return static_cast<int>(getpid()); }
