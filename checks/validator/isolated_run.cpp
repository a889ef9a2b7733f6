// A check in a child process: its outcome comes back through a pipe, its end through wait.
#include "validator/isolated_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <thread>
#include <vector>

#include "simhost/outputs/terminal_text.h"
#include "simhost/platform/abnormal_end.h"
#include "standin_host/host.h"

namespace validator {

namespace {

void WriteAll(int fd, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// Figures on the first line, and whether the child wrote them on its way to an abnormal end; the
// host log's problem, a line of ours, on the second; the first failure after them.
std::string Serialised(const CheckOutcome& outcome, bool ending) {
  const Figures& f = outcome.figures;
  std::ostringstream text;
  text << f.cycles << ' ' << f.vessels << ' ' << f.interfaceCalls << ' ' << f.postSteps << ' '
       << f.landings << ' ' << f.peakAlive << ' ' << f.emptied << ' ' << f.failures << ' ' << ending
       << '\n'
       << outcome.hostLogProblem << '\n'
       << outcome.firstFailure;
  return text.str();
}

bool Parse(const std::string& text, CheckOutcome& outcome, bool& ending) {
  std::istringstream in(text);
  Figures& f = outcome.figures;
  if (!(in >> f.cycles >> f.vessels >> f.interfaceCalls >> f.postSteps >> f.landings >>
        f.peakAlive >> f.emptied >> f.failures >> ending)) {
    return false;
  }
  in.get();
  if (!std::getline(in, outcome.hostLogProblem)) return false;
  outcome.firstFailure.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The check's child while it runs, for the parent's ending signals to take along. It leads a
// process group of its own, so that whatever the module starts ends with it.
volatile sig_atomic_t runningChild = 0;

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void EndGroup(pid_t child) {
  kill(-child, SIGKILL);
  kill(child, SIGKILL);
}

void EndWithChild(int signal) {
  if (runningChild > 0) EndGroup(static_cast<pid_t>(runningChild));
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The parent's ending signals end the running child first. A signal ignored at start (nohup, a
// shell's background job) stays ignored, as it would without the child.
void EndChildWithParent() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : ENDING_SIGNALS) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = EndWithChild;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// In the child: whatever ends the parent, SIGKILL included, ends the child too. A parent that
// ended before the request took effect has left the child to another parent already.
void DieWithParent(pid_t parent) {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (getppid() != parent) _exit(1);
}

// In the child: the check under way and the pipe to the parent, for the terminate handler.
const CheckRun* runningCheck = nullptr;
int parentChannel = -1;

// A module ends the process through std::terminate when it cannot go on, with the reason in the
// host log: the parent hears it before the abort.
[[noreturn]] void ReportTerminationToParent() {
  if (runningCheck != nullptr && parentChannel >= 0) {
    CheckOutcome outcome{runningCheck->figures, {}, standin::HostLogFileProblem()};
    std::string how = simhost::UncaughtException();
    if (how.empty()) how = "it called std::terminate";
    const std::vector<std::string>& log = standin::HostLogLines();
    outcome.figures.failures += 1;
    outcome.firstFailure =
        "the check crashed: " + simhost::TerminalText(how) + "; the host log's last line: " +
        (log.empty() ? std::string("(none)") : simhost::TerminalText(log.back()));
    WriteAll(parentChannel, Serialised(outcome, true));
  }
  std::abort();
}

// Reads the child's outcome until the child ends or its time is up; true when it ended in time,
// with its wait status.
bool ReadUntilEnded(pid_t child, int channel, std::chrono::seconds limit, std::string& text,
                    int& status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool open = true;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A process the module started may hold the pipe open after the check's own has ended: the
    // check's end is its process's, asked for now and then.
    pollfd ready{channel, POLLIN, 0};
    const int waiting = open ? static_cast<int>(std::clamp<long long>(left.count(), 0, 200)) : 0;
    const int polled = poll(&ready, 1, waiting);
    if (polled < 0 && errno != EINTR) open = false;
    if (polled > 0) {
      char buffer[4096];
      const ssize_t n = read(channel, buffer, sizeof buffer);
      if (n > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        open = false;
      }
    }
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      // What the pipe still holds is the check's.
      while (open && poll(&ready, 1, 0) > 0) {
        char buffer[4096];
        const ssize_t n = read(channel, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
      }
      return true;
    }
    if (ended < 0 && errno != EINTR) return true;
    // Asked once more after the time is up: a validator stopped meanwhile (Ctrl+Z) finds a check
    // that ended in time as ended.
    if (left.count() <= 0) return false;
    if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

CheckOutcome RunInProcess(const Check& check, const Settings& settings) {
  CheckRun run(settings, check.name);
  runningCheck = &run;
  try {
    check.run(run);
  } catch (const std::exception& error) {
    run.Fail("the check", std::string("stopped by an exception: ") + error.what());
  }
  runningCheck = nullptr;
  return {run.figures, run.FirstFailure(), standin::HostLogFileProblem()};
}

CheckOutcome RunInChild(const Check& check, const Settings& settings,
                        std::chrono::seconds timeLimit) {
  int channel[2];
  if (pipe(channel) != 0) {
    CheckOutcome outcome;
    outcome.figures.failures = 1;
    outcome.firstFailure = std::string("no pipe to a child: ") + std::strerror(errno);
    return outcome;
  }
  EndChildWithParent();
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    DieWithParent(parent);
    close(channel[0]);
    parentChannel = channel[1];
    std::set_terminate(ReportTerminationToParent);
    WriteAll(channel[1], Serialised(RunInProcess(check, settings), false));
    close(channel[1]);
    // A normal exit, so that a leak checker in the child reports before it ends.
    std::exit(0);
  }
  close(channel[1]);
  CheckOutcome outcome;
  if (child < 0) {
    close(channel[0]);
    outcome.figures.failures = 1;
    outcome.firstFailure = std::string("no child process: ") + std::strerror(errno);
    return outcome;
  }
  // Here too, so that the group is there whichever of the two runs first.
  setpgid(child, child);
  runningChild = child;
  std::string text;
  int status = 0;
  const bool inTime = ReadUntilEnded(child, channel[0], timeLimit, text, status);
  close(channel[0]);
  // Whatever the check started goes with it.
  EndGroup(child);
  if (!inTime) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  runningChild = 0;
  bool ending = false;
  const bool parsed = Parse(text, outcome, ending);
  if (!inTime) {
    outcome.figures.failures += 1;
    outcome.firstFailure = "the check ran past its time limit of " +
                           std::to_string(timeLimit.count()) +
                           " s and was ended, with every process it started";
  } else if (WIFSIGNALED(status)) {
    if (parsed && ending) {
      outcome.firstFailure += std::string(" (") + strsignal(WTERMSIG(status)) + ")";
    } else {
      outcome.figures.failures += 1;
      outcome.firstFailure = std::string("the check crashed: ") + strsignal(WTERMSIG(status)) +
                             (parsed ? " after it reported" : "");
    }
  } else if (!parsed) {
    // Only the module ends the check's process before the check is done, unless a sanitizer
    // stops it, which never exits with status 0.
    outcome.figures.failures += 1;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.firstFailure =
        code == 0 ? "the module ended the check's process through exit(0) before the check was done"
                  : "the check's process ended with status " + std::to_string(code) +
                        " before the check was done: the module ended it, or a sanitizer's "
                        "report is above";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    outcome.figures.failures += 1;
    if (outcome.firstFailure.empty()) {
      outcome.firstFailure = "the check's process ended with status " +
                             std::to_string(WEXITSTATUS(status)) +
                             " after it reported (a sanitizer's or leak checker's report is above)";
    }
  }
  return outcome;
}

}  // namespace validator
