// A program run as a child process, its output going to files: started, waited for, or ended
// from outside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A process ID on POSIX systems, a process handle on Windows.
using ChildProcess = std::intptr_t;

struct ChildEnd {
  int status = -1;  // exit status, or -1 when a signal ended it
  int signal = 0;   // the signal that ended it; Windows ends no process by a signal
  int raw = 0;      // as the system reports the end: a wait status, or Windows' exit code
};

// Starts the program with those arguments (UTF-8), its stdout and stderr written to the files.
// A child that hangs is killed after about two minutes.
ChildProcess StartChild(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& out, const std::filesystem::path& err);
ChildEnd WaitForChild(ChildProcess child);

// Ends the child at once, as SIGKILL or TerminateProcess do, with nothing it can catch.
void KillChild(ChildProcess child);
// Whether that was the child's end.
bool EndedByKill(const ChildEnd& end);

// Sends the child a signal it can catch: SIGINT, SIGTERM. Windows sends none between processes
// and this returns false there.
bool SignalChild(ChildProcess child, int signal);

int OwnProcessId();
