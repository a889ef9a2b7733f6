// A check in a child process: its outcome comes back through a pipe, its end through wait.
#include "validator/isolated_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>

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

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Figures on the first line, the first failure after it.
std::string Serialised(const CheckOutcome& outcome) {
  const Figures& f = outcome.figures;
  std::ostringstream text;
  text << f.cycles << ' ' << f.vessels << ' ' << f.interfaceCalls << ' ' << f.postSteps << ' '
       << f.landings << ' ' << f.peakAlive << ' ' << f.emptied << ' ' << f.failures << '\n'
       << outcome.firstFailure;
  return text.str();
}

bool Parse(const std::string& text, CheckOutcome& outcome) {
  std::istringstream in(text);
  Figures& f = outcome.figures;
  if (!(in >> f.cycles >> f.vessels >> f.interfaceCalls >> f.postSteps >> f.landings >>
        f.peakAlive >> f.emptied >> f.failures)) {
    return false;
  }
  in.get();
  outcome.firstFailure.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The check's child while it runs, for the parent's ending signals to take along.
volatile sig_atomic_t runningChild = 0;

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void EndWithChild(int signal) {
  if (runningChild > 0) kill(static_cast<pid_t>(runningChild), SIGKILL);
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

}  // namespace

CheckOutcome RunInProcess(const Check& check, const Settings& settings) {
  CheckRun run(settings, check.name);
  try {
    check.run(run);
  } catch (const std::exception& error) {
    run.Fail("the check", std::string("stopped by an exception: ") + error.what());
  }
  return {run.figures, run.FirstFailure()};
}

CheckOutcome RunInChild(const Check& check, const Settings& settings) {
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
    DieWithParent(parent);
    close(channel[0]);
    WriteAll(channel[1], Serialised(RunInProcess(check, settings)));
    close(channel[1]);
    // A normal exit, so that a leak checker in the child reports before it ends.
    std::exit(0);
  }
  close(channel[1]);
  runningChild = child;
  CheckOutcome outcome;
  if (child < 0) {
    close(channel[0]);
    outcome.figures.failures = 1;
    outcome.firstFailure = std::string("no child process: ") + std::strerror(errno);
    return outcome;
  }
  const std::string text = ReadAll(channel[0]);
  close(channel[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  runningChild = 0;
  const bool parsed = Parse(text, outcome);
  if (WIFSIGNALED(status)) {
    outcome.figures.failures += 1;
    outcome.firstFailure = std::string("the check crashed: ") + strsignal(WTERMSIG(status)) +
                           (parsed ? " after it reported" : "");
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !parsed) {
    outcome.figures.failures += 1;
    if (outcome.firstFailure.empty()) {
      outcome.firstFailure = "the check's process ended with status " +
                             std::to_string(WEXITSTATUS(status)) +
                             " (a sanitizer's or leak checker's report is above)";
    }
  }
  return outcome;
}

}  // namespace validator
