// The validator as a user runs it: its refusals, its replay line, and its child's end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/child_process.h"
#include "tests/simhost_run.h"
#include "tests/validator_paths.h"

namespace fs = std::filesystem;

namespace {

// The parent's process ID and state letter from /proc/PID/stat; false when there is no such
// process.
bool ProcessState(int pid, int& parent, char& state) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  // The command's name may hold spaces and parentheses; the fields after the last ')' do not.
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  return static_cast<bool>(fields >> state >> parent);
}

// A process of that parent, or 0 when it has none.
int ChildOf(int parent) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    int ppid = 0;
    char state = 0;
    if (ProcessState(std::stoi(name), ppid, state) && ppid == parent) return std::stoi(name);
  }
  return 0;
}

// Whether the process has ended, as a zombie that its new parent has not reaped yet or gone.
bool Ended(int pid) {
  int parent = 0;
  char state = 0;
  return !ProcessState(pid, parent, state) || state == 'Z' || state == 'X';
}

template <typename Condition>
bool Within(std::chrono::seconds limit, Condition condition) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class ValidatorRun : public SimhostRun {
 protected:
  ValidatorRun() { program = VALIDATOR_PROGRAM; }
};

// Whatever ends the validator ends the check it runs in a child: a signal it catches, and one it
// cannot.
TEST_F(ValidatorRun, ItsCheckEndsWithIt) {
  // A shell's background job starts with SIGINT ignored, and the validator keeps it so.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    const ChildProcess validator = Start({"--check", "rest-rule", "--post-steps", "1000000000000"});
    int check = 0;
    ASSERT_TRUE(Within(std::chrono::seconds(30), [&] {
      check = ChildOf(static_cast<int>(validator));
      return check != 0;
    }));
    ASSERT_TRUE(SignalChild(validator, signal));
    const ChildEnd end = WaitForChild(validator);
    EXPECT_EQ(end.signal, signal);
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return Ended(check); }))
        << "the check " << check << " runs on";
    if (!Ended(check)) kill(check, SIGKILL);
  }
}

}  // namespace
