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

#include "tests/platform/abort_status.h"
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

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class ValidatorRun : public SimhostRun {
 protected:
  ValidatorRun() { program = VALIDATOR_PROGRAM; }
};

// A command line the validator cannot run: one line on stderr, nothing run, status 2.
TEST_F(ValidatorRun, RefusesWhatItCannotRunWithOneLine) {
  const std::string seed = "--seed needs a whole number from 0 to 18446744073709551615, got ";
  struct Case {
    std::vector<std::string> args;
    std::string error;
    const char* why;
  } const cases[] = {
      {{"--module", "Nope"}, "no module at Modules/Nope.so in the host root ", "missing"},
      {{"--module", "../libstandin_host"},
       "--module names a module below Modules/, and Modules/../libstandin_host.so is not below it",
       "a library of the root, outside Modules/"},
      {{"--module", "../elsewhere/Tarrock"},
       "--module names a module below Modules/, and Modules/../elsewhere/Tarrock.so is not below "
       "it",
       "out of Modules/ and into another folder"},
      {{"--module", "Ostrel"}, "no module at Modules/Ostrel.so", "a folder's name, not a file"},
      {{"--seed", "-1"}, seed + "-1", "negative: CLI11 wraps it to 2^64 - 1"},
      {{"--seed", "18446744073709551616"}, seed + "18446744073709551616", "2^64 wraps to 2^64 - 1"},
      {{"--seed", "7x"}, seed + "7x", "trailing text"},
      {{"--seed", "+7"}, seed + "+7", "a sign no replay line prints"},
      {{"--cycles", "18446744073709551617"},
       "--cycles needs a whole number from 0 to 9223372036854775807, got 18446744073709551617",
       "past the type's end, where CLI11 wrapped it around"},
      {{"--cycles", "0x10"}, "--cycles needs a whole number from 0 to ", "hex"},
      {{"--vessels", "-1"}, "--vessels needs a whole number from 0 to ", "negative"},
      {{"--vessels", "-0"}, "--vessels needs a whole number from 0 to ", "a sign, even on 0"},
      {{"--post-steps", "+3"}, "--post-steps needs a whole number from 0 to ", "a sign"},
      {{"--post-steps", "1e3"}, "--post-steps needs a whole number from 0 to ", "an exponent"},
      {{"--max-alive", "0"}, "--max-alive needs a whole number from 1 to ", "below its range"},
      {{"--time-limit", "0"}, "--time-limit needs a whole number from 1 to 604800, got 0", "none"},
      {{"--check", "fleet", "--vessels", "0"},
       "--vessels 0 leaves fleet nothing to check: give 1 or more, or choose the other checks "
       "with --check",
       "a check that would pass having done nothing"},
      {{"--post-steps", "0"}, "--post-steps 0 leaves rest-rule nothing to check", "every check"},
      // In simhost's words, by simhost's rules.
      {{"--cycles", "1", "--cycles", "2"}, "--cycles is given 2 times; give it once", "a repeat"},
      {{"--list", "--list"}, "--list is given 2 times; give it once", "a flag, repeated"},
      {{"--in-process=false"},
       "--in-process takes no value, got --in-process=false",
       "a flag's value, which would read as the flag given"},
      {{"--bogus"}, "unknown option '--bogus' (see --help)", "an option it does not have"},
      {{"-h"}, "unknown option '-h' (see --help)", "no short help, as simhost has none"},
      {{"--help=1"}, "--help takes no value, got --help=1", "a flag's value"},
      {{"--root", "--bogus"},
       "--root needs a value, got the option --bogus",
       "a value that looks like an option"},
      {{"--root", "--seed", "3"},
       "--root needs a value, got the option --seed",
       "a value left out, where the next option would be taken for it"},
      {{"--cycles", "1", "--"}, "unknown option '--' (see --help)", "no operands for -- to end"},
      {{"--in-process", "--time-limit", "5"},
       "--time-limit ends a check in its own process, and --in-process runs every check in this "
       "one",
       "a limit that the checks in this process would never meet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    EXPECT_EQ(o.err.rfind("validator: ", 0), 0u) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  }
}

// As simhost: help is shown whatever else the line holds, even an option that would take it for
// its value.
TEST_F(ValidatorRun, ShowsHelpWhateverElseTheLineHolds) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--root", "--help"},
                                             {"--cycles", "x", "--help"},
                                             {"--bogus", "--help"},
                                             {"--", "--help"}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind("Validates a vessel module", 0), 0u) << o.out;
  }
}

// As simhost does: a run that cannot start leaves the host log as it was, one that starts begins
// it anew.
TEST_F(ValidatorRun, ARunThatCannotStartLeavesTheHostLogAndOneThatStartsBeginsItAnew) {
  const fs::path bare = folder / "bare", root = folder / "root";
  fs::create_directories(bare);
  fs::create_directories(root / "Modules" / "Ostrel");
  for (const char* file : {"Modules/Tarrock.so", "Modules/Ostrel/CustomCargo.dll"}) {
    fs::copy_file(fs::path(SIMHOST_ROOT) / file, root / file);
  }
  for (const fs::path& at : {bare, root}) {
    SCOPED_TRACE(at);
    std::ofstream(at / "Host.log") << "notes\n";
    const Outcome o = Run({"--root", at.string(), "--check", "module-cycles", "--cycles", "1"});
    EXPECT_EQ(o.status, at == bare ? 2 : 0) << o.out << o.err;
    EXPECT_EQ(fs::exists(at / "Host.log"), at == bare);
  }
  EXPECT_EQ(Contents(bare / "Host.log"), "notes\n");
}

// As simhost does: a host log that could not be written is said to be so, from the check's
// process, the validator's own, and a check's process that the module ends, by exit say, when
// only the validator knows. A folder in its place can be neither removed nor written.
TEST_F(ValidatorRun, SaysWhenTheHostLogCannotBeWritten) {
  const fs::path root = RootWithModule(folder / "root", SIMHOST_ROOT, "Tarrock");
  const fs::path exiting = RootWithModule(folder / "exiting", SIMHOST_FIXTURES, "ExitingModule");
  for (const fs::path& at : {root, exiting}) {
    fs::create_directories(at / "Host.log" / "in the way");
  }
  const fs::path service = root / "Modules" / "Ostrel" / "CustomCargo.dll";
  fs::create_directories(service.parent_path());
  fs::copy_file(fs::path(SIMHOST_ROOT) / "Modules" / "Ostrel" / "CustomCargo.dll", service);
  const std::string unwritten =
      "\n(Host.log could not be written: the earlier one could not be removed: Directory not "
      "empty)\nvalidator: ";
  const std::string failed = unwritten + "FAILED, first in module-cycles\n";
  struct Case {
    fs::path root;
    const char* module;
    bool inProcess;
    int status;
    std::string end;
    const char* why;
  } const cases[] = {
      {root, "Tarrock", false, 0, unwritten + "passed\n", "in a child"},
      {root, "Tarrock", true, 0, unwritten + "passed\n", "in process"},
      {exiting, "ExitingModule", false, 1, failed, "a child the module ended through exit"},
      {exiting, "ExitingModule", true, 1, failed, "the module's exit in process"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> args{"--root",  c.root.string(), "--module", c.module,
                                  "--check", "module-cycles", "--cycles", "1"};
    if (c.inProcess) args.push_back("--in-process");
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, c.status) << o.out << o.err;
    EXPECT_TRUE(o.out.ends_with(c.end)) << o.out;
  }
  // A module that ends its check's process through std::terminate says so on its way out.
  fs::remove(service);
  const Outcome o = Run({"--root", root.string(), "--check", "module-cycles", "--cycles", "1"});
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  EXPECT_TRUE(o.out.ends_with(failed)) << o.out;
}

TEST_F(ValidatorRun, TakesTheLargestSeed) {
  const Outcome o =
      Run({"--seed", "18446744073709551615", "--check", "module-cycles", "--cycles", "2"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("landings 2, failures 0, seed 18446744073709551615\n"), std::string::npos)
      << o.out;
}

// Every count is read in decimal, leading zeros and all, as the seed is.
TEST_F(ValidatorRun, ReadsEveryCountInDecimal) {
  const Outcome o = Run({"--check", "module-cycles", "--cycles", "010", "--seed", "012"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("figures: cycles 10,"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("seed 12\n"), std::string::npos) << o.out;
}

// A module that breaks a check in its own way gets its own diagnosis from every check, not a
// crash of the check or a sanitizer's report that is not there.
TEST_F(ValidatorRun, NamesHowTheModuleEndedEachCheck) {
  const fs::path noService = folder / "no service";
  fs::create_directories(noService / "Modules");
  fs::copy_file(fs::path(SIMHOST_ROOT) / "Modules/Tarrock.so", noService / "Modules/Tarrock.so");
  struct Case {
    fs::path root;
    const char* module;
    std::string failure;
  } const cases[] = {
      {SIMHOST_FIXTURES, "ExitingModule",
       "the module ended the check's process through exit(0) before the check was done"},
      {SIMHOST_FIXTURES, "NoVessel", "ovcInit gave no vessel"},
      {noService, "Tarrock",
       "the check crashed: it called std::terminate; the host log's last line: Ostrel Fatal "
       "Error: Couldn't load the custom cargo API (Aborted)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const Outcome o = Run({"--root", c.root.string(), "--module", c.module, "--cycles", "2",
                           "--vessels", "2", "--post-steps", "2"});
    EXPECT_EQ(o.status, 1) << o.out << o.err;
    for (const char* check : {"module-cycles", "fleet", "rest-rule"}) {
      EXPECT_NE(o.out.find(std::string("[ FAILED ] ") + check + " (1 failure), the first: "),
                std::string::npos)
          << check << " in\n"
          << o.out;
    }
    std::size_t said = 0;
    for (std::size_t at = 0; (at = o.out.find(c.failure, at)) != std::string::npos; ++at) ++said;
    EXPECT_EQ(said, 3u) << o.out;
    EXPECT_EQ(o.out.find("sanitizer"), std::string::npos) << o.out;
  }
  // In the validator's own process a module that ends it ends the run, failed and said so: its
  // exit(0) is not a pass, and its std::terminate or abort does not take the report with it.
  const Case ended[] = {
      {SIMHOST_FIXTURES, "ExitingModule", "through exit(0); the host log's last line: (none)"},
      {SIMHOST_FIXTURES, "AbortingModule", "through abort; the host log's last line: (none)"},
      {noService, "Tarrock",
       "through std::terminate; the host log's last line: Ostrel Fatal Error: Couldn't load the "
       "custom cargo API"},
  };
  for (const Case& c : ended) {
    SCOPED_TRACE(c.module);
    const Outcome o = Run({"--in-process", "--root", c.root.string(), "--module", c.module});
    if (std::string(c.module) == "ExitingModule") {
      EXPECT_EQ(o.status, 1) << o.out << o.err;
    } else {
      EXPECT_TRUE(EndedByAbort(o.raw)) << o.status << o.out << o.err;
    }
    EXPECT_NE(o.out.find("[ FAILED ] module-cycles (1 failure), the first: the module ended the "
                         "validator's own process " +
                         c.failure + "\n  replay: " + VALIDATOR_PROGRAM +
                         " --seed 20250917 --check module-cycles --root "),
              std::string::npos)
        << o.out;
    EXPECT_TRUE(o.out.ends_with("\nvalidator: FAILED, first in module-cycles\n")) << o.out;
  }
}

// A check that never ends fails once its time is up, named, and is ended with the processes its
// module started; the run goes on to the next check.
TEST_F(ValidatorRun, EndsACheckPastItsTimeLimitWithWhatItStarted) {
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = Run({"--root", VALIDATOR_FIXTURES, "--module", "HangingModule", "--check",
                         "module-cycles", "--check", "rest-rule", "--time-limit", "1"});
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  for (const char* check : {"module-cycles", "rest-rule"}) {
    EXPECT_NE(o.out.find(std::string("[ FAILED ] ") + check +
                         " (1 failure), the first: the check ran past its time limit of 1 s and "
                         "was ended, with every process it started"),
              std::string::npos)
        << o.out;
  }
  EXPECT_NE(o.out.find("--check rest-rule --root " + std::string(VALIDATOR_FIXTURES) +
                       " --module HangingModule --time-limit 1\n"),
            std::string::npos)
      << "the replay keeps the limit: " << o.out;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // No process is left with this root's module mapped (by its whole path: another run elsewhere
  // may map a module of the same name).
  const std::string mapped = (fs::path(VALIDATOR_FIXTURES) / "Modules" / "HangingModule").string();
  const bool left = !Within(std::chrono::seconds(10), [&mapped] {
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
      std::ifstream maps(entry.path() / "maps");
      std::stringstream text;
      text << maps.rdbuf();
      if (text.str().find(mapped) != std::string::npos) return false;
    }
    return true;
  });
  EXPECT_FALSE(left) << "a process of the module's runs on";
}

TEST_F(ValidatorRun, CountsInTheFiguresAgreeWithTheirWords) {
  const Outcome o = Run({"--check", "fleet", "--vessels", "1", "--post-steps", "2"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("the fleet emptied 1 time)"), std::string::npos) << o.out;
}

// The printed replay line, run as it stands from the same folder, fails the same way: against
// the same module in the same root, with the same seed and counts.
TEST_F(ValidatorRun, ItsReplayLineRepeatsTheFailure) {
  const Outcome first = Run({"--root", VALIDATOR_FIXTURES, "--module", "AbortingModule", "--seed",
                             "7", "--cycles", "3", "--vessels", "3", "--post-steps", "3"});
  ASSERT_EQ(first.status, 1) << first.out << first.err;
  const std::string mark = "  replay: ";
  const std::size_t at = first.out.find(mark);
  ASSERT_NE(at, std::string::npos) << first.out;
  const std::string line =
      first.out.substr(at + mark.size(), first.out.find('\n', at) - at - mark.size());
  std::vector<std::string> words = Words(line);
  ASSERT_EQ(words.at(0), program.string()) << "the program as it was run, " << line;
  EXPECT_NE(line.find(std::string("--root ") + VALIDATOR_FIXTURES), std::string::npos) << line;
  words.erase(words.begin());

  const Outcome replay = Run(words);
  EXPECT_EQ(replay.status, 1) << replay.out << replay.err;
  const std::string failed = "[ FAILED ] module-cycles (1 failure), the first: ";
  const auto failureLine = [&](const std::string& out) {
    const std::size_t from = out.find(failed);
    return from == std::string::npos ? std::string()
                                     : out.substr(from, out.find('\n', from) - from);
  };
  ASSERT_NE(failureLine(first.out), "");
  EXPECT_EQ(failureLine(replay.out), failureLine(first.out)) << replay.out;
}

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
