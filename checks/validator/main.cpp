// The validator: runs every check against a vessel module in a host root, each in a process of its
// own, prints the figures and the seed, and exits non-zero on any failure.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host_loader/vessel_module.h"
#include "simhost/module_exit_watch.h"
#include "simhost/outputs/terminal_text.h"
#include "simhost/platform/abnormal_end.h"
#include "standin_host/host.h"
#include "validator/check.h"
#include "validator/isolated_run.h"

namespace {

constexpr int USAGE_FAILURE = 2;
// The options that take no value.
constexpr std::string_view FLAGS[] = {"--help", "--in-process", "--list"};
constexpr long MOST = std::numeric_limits<long>::max();
// Seconds a check may take in its process: more than 80 times the longest of the full run here.
constexpr long DEFAULT_TIME_LIMIT = 300;
// A week: a limit the clock can add to the time now without overflowing.
constexpr long MOST_SECONDS = 7 * 24 * 3600;

// A word as the shell reads it back: quoted when it holds anything but plain characters.
std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-+=.,/:@%") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The options that differ from the full run, so that a replay repeats the same sequence against
// the same module: the program and the root as they were given, for a replay from the same folder.
std::string ReplayCommand(const std::string& program, const validator::Settings& s,
                          const std::string& root, long timeLimit, const char* check) {
  const validator::Settings full;
  std::string command =
      ShellWord(program) + " --seed " + std::to_string(s.seed) + " --check " + check;
  if (!root.empty()) command += " --root " + ShellWord(root);
  if (s.moduleName != full.moduleName) command += " --module " + ShellWord(s.moduleName);
  if (s.cycles != full.cycles) command += " --cycles " + std::to_string(s.cycles);
  if (s.vessels != full.vessels) command += " --vessels " + std::to_string(s.vessels);
  if (s.maxAlive != full.maxAlive) command += " --max-alive " + std::to_string(s.maxAlive);
  if (s.postSteps != full.postSteps) command += " --post-steps " + std::to_string(s.postSteps);
  if (timeLimit != DEFAULT_TIME_LIMIT) command += " --time-limit " + std::to_string(timeLimit);
  return command;
}

// A count or the seed as the replay line prints it: decimal digits and nothing else, within its
// range, the same rule for every one. CLI11 would read 010 as octal and 0x10 as hex, and wrap a
// number past the type's end around to another.
template <typename Number>
std::string ReadNumber(const char* option, const std::string& text, Number least, Number most,
                       Number& value) {
  Number read{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, read);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
      error != std::errc() || stop != end || read < least || read > most) {
    return std::string(option) + " needs a whole number from " + std::to_string(least) + " to " +
           std::to_string(most) + ", got " + text;
  }
  value = read;
  return {};
}

// The host loads modules from its Modules folder and nowhere else, and only a regular file is a
// module; empty when the module at that path will do.
std::string ModuleProblem(const std::string& name, const std::string& root) {
  const std::filesystem::path file = standin::ModulePath(name);
  const std::filesystem::path normal = file.lexically_normal();
  if (name.empty() || normal.is_absolute() || normal.begin() == normal.end() ||
      *normal.begin() != "Modules" || std::distance(normal.begin(), normal.end()) < 2) {
    return "--module names a module below Modules/, and " + file.string() + " is not below it";
  }
  std::error_code problem;
  const std::filesystem::file_status status = std::filesystem::status(file, problem);
  if (status.type() == std::filesystem::file_type::not_found) {
    return "no module at " + file.string() + " in the host root " + root;
  }
  if (problem) return "cannot reach the module " + file.string() + ": " + problem.message();
  if (!std::filesystem::is_regular_file(status)) {
    return "the module " + file.string() + " is not a regular file";
  }
  return {};
}

std::filesystem::path OwnFolder(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::absolute(argv0) : self).parent_path();
}

// The report is stdout: one that could not be written whole fails the run, whatever the checks
// found, with the last write's reason on stderr.
int ReportWritten(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return status;
  const int why = !flushed && errno != 0 ? errno : EIO;
  std::fprintf(stderr, "validator: cannot write the report to stdout: %s\n", std::strerror(why));
  return USAGE_FAILURE;
}

void PrintHostLogProblem(const std::string& problem) {
  if (problem.empty()) return;
  std::printf("(%s could not be written: %s)\n", standin::HOST_LOG_FILE, problem.c_str());
}

// The check that runs in the validator's own process, for the lines that say a module ended it.
const char* checkInProcess = "";
std::string replayInProcess;

void ReportEndInProcess(const std::string& how) {
  const std::vector<std::string>& log = standin::HostLogLines();
  std::printf(
      "[ FAILED ] %s (1 failure), the first: the module ended the validator's own process %s; "
      "the host log's last line: %s\n",
      checkInProcess, how.c_str(),
      log.empty() ? "(none)" : simhost::TerminalText(log.back()).c_str());
  std::printf("  replay: %s\n", replayInProcess.c_str());
  PrintHostLogProblem(standin::HostLogFileProblem());
  std::printf("validator: FAILED, first in %s\n", checkInProcess);
  std::fflush(stdout);
}

void ReportExitInProcess(int status) {
  ReportEndInProcess("through exit" +
                     (status >= 0 ? "(" + std::to_string(status) + ")" : std::string()));
}

void ReportTerminationInProcess() {
  const std::string uncaught = simhost::UncaughtException();
  ReportEndInProcess(uncaught.empty() ? "through std::terminate" : "by " + uncaught);
}

void ReportAbortInProcess() { ReportEndInProcess("through abort"); }

// In the validator's own process a module's exit would end the run with the module's status, 0
// say, as though all had passed, and its std::terminate or abort would end it without a word.
validator::CheckOutcome RunWatchedInProcess(const validator::Check& check,
                                            const validator::Settings& settings) {
  const simhost::ModuleExitWatch watch(ReportExitInProcess, 1);
  simhost::ReportBeforeAbnormalEnd(ReportTerminationInProcess, ReportAbortInProcess);
  return validator::RunInProcess(check, settings);
}

}  // namespace

int main(int argc, char** argv) {
  // Closed, stdout's descriptor would go to the first pipe or file opened, a check's say.
  if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
    std::fprintf(stderr, "validator: cannot write the report: stdout is closed\n");
    return USAGE_FAILURE;
  }
  validator::Settings settings;
  std::string root = OwnFolder(argv[0]).string();
  std::string givenRoot;
  std::string seedText = std::to_string(settings.seed);
  // Each check's time in its child; a check past it fails and is ended.
  long timeLimit = DEFAULT_TIME_LIMIT;
  struct Count {
    const char* option;
    long* value;
    long least, most;
    std::string text;
  } counts[] = {
      {"--cycles", &settings.cycles, 0, MOST, {}},
      {"--vessels", &settings.vessels, 0, MOST, {}},
      {"--max-alive", &settings.maxAlive, 1, MOST, {}},
      {"--post-steps", &settings.postSteps, 0, MOST, {}},
      {"--time-limit", &timeLimit, 1, MOST_SECONDS, {}},
  };
  for (Count& count : counts) count.text = std::to_string(*count.value);
  std::vector<std::string> chosen;
  bool inProcess = false;
  bool list = false;

  CLI::App app{
      "Validates a vessel module in a host root with the stand-in host and a recording cargo "
      "service: load cycles, a fleet created and deleted in random order with every cargo "
      "question asked by slot, and the rest rule under random host answers."};
  // As simhost: --help alone, no -h.
  app.set_help_flag("--help", "Print this help message and exit");
  app.add_option("--root", givenRoot, "the host root, holding Modules/<module>.so and the service")
      ->check(CLI::ExistingDirectory)
      ->default_str(root);
  app.add_option("--module", settings.moduleName, "the module's name")->capture_default_str();
  app.add_option("--seed", seedText,
                 "the seed of every random choice; a run replays with it, 0 to " +
                     std::to_string(std::numeric_limits<std::uint64_t>::max()))
      ->type_name("UINT")
      ->capture_default_str();
  std::vector<std::string> names;
  for (const validator::Check& check : validator::AllChecks()) names.emplace_back(check.name);
  app.add_option("--check", chosen, "run only this check (repeatable)")
      ->check(CLI::IsMember(names));
  const char* const about[] = {
      "module loads and unloads", "vessels created and deleted in the fleet",
      "vessels alive at once in the fleet", "post-steps with random host answers",
      "seconds each check may take in its process before it is ended"};
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    app.add_option(counts[i].option, counts[i].text,
                   std::string(about[i]) + ", " + std::to_string(counts[i].least) + " to " +
                       std::to_string(counts[i].most))
        ->type_name("UINT")
        ->capture_default_str();
  }
  app.add_flag("--in-process", inProcess,
               "run the checks in this process, not each in a child (for a debugger or valgrind)");
  app.add_flag("--list", list, "list the checks and stop");
  // As simhost: help is shown whatever else the line holds, even where another option would
  // take it for its value.
  app.name(argv[0]);
  if (std::find(argv + 1, argv + argc, std::string_view("--help")) != argv + argc) {
    return app.exit(CLI::CallForHelp());
  }
  // As simhost: the validator takes no operands, so "--" ends nothing, wherever it stands.
  if (std::find(argv + 1, argv + argc, std::string_view("--")) != argv + argc) {
    std::fprintf(stderr, "validator: unknown option '--' (see --help)\n");
    return USAGE_FAILURE;
  }
  // Nor do its flags take a value: --in-process=false would read as the flag given.
  for (int i = 1; i < argc; ++i) {
    for (const std::string_view flag : FLAGS) {
      const std::string_view arg = argv[i];
      if (!arg.starts_with(flag) || !arg.substr(flag.size()).starts_with('=')) continue;
      std::fprintf(stderr, "validator: %s takes no value, got %s\n", flag.data(), argv[i]);
      return USAGE_FAILURE;
    }
  }
  // As simhost: an option's value that starts with "--" is a value left out, an option after it.
  for (int i = 1; i + 1 < argc; ++i) {
    if (app.get_option_no_throw(argv[i]) == nullptr ||
        std::find(std::begin(FLAGS), std::end(FLAGS), argv[i]) != std::end(FLAGS)) {
      continue;
    }
    const std::string_view next = argv[++i];
    const std::string name(next.substr(0, next.find('=')));
    if (name.starts_with("--")) {
      std::fprintf(stderr, "validator: %s needs a value, got the option %s\n", argv[i - 1],
                   name.c_str());
      return USAGE_FAILURE;
    }
  }
  // Every option but --check keeps the last, to be refused below when given again.
  for (CLI::Option* option : app.get_options()) {
    if (option->get_name() != "--check") {
      option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    std::fprintf(stderr, "validator: unknown option '%s' (see --help)\n",
                 app.remaining().front().c_str());
    return USAGE_FAILURE;
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    std::fprintf(stderr, "validator: %s\n", error.what());
    return USAGE_FAILURE;
  }
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_name() != "--check" && option->count() > 1) {
      std::fprintf(stderr, "validator: %s is given %zu times; give it once\n",
                   option->get_name().c_str(), option->count());
      return USAGE_FAILURE;
    }
  }
  // In the validator's own process no check can be ended, so a time limit would be ignored.
  if (inProcess && app.count("--time-limit") > 0) {
    std::fprintf(stderr,
                 "validator: --time-limit ends a check in its own process, and --in-process runs "
                 "every check in this one: give one of them\n");
    return USAGE_FAILURE;
  }
  std::string badNumber = ReadNumber("--seed", seedText, std::uint64_t{0},
                                     std::numeric_limits<std::uint64_t>::max(), settings.seed);
  for (const Count& count : counts) {
    if (!badNumber.empty()) break;
    badNumber = ReadNumber(count.option, count.text, count.least, count.most, *count.value);
  }
  if (!badNumber.empty()) {
    std::fprintf(stderr, "validator: %s\n", badNumber.c_str());
    return USAGE_FAILURE;
  }
  if (!givenRoot.empty()) root = givenRoot;

  if (list) {
    for (const validator::Check& check : validator::AllChecks()) {
      std::printf("%-14s %s\n", check.name, check.what);
    }
    return ReportWritten(0);
  }
  // A check sized to nothing would pass having checked nothing, whatever the module does.
  for (const validator::Check& check : validator::AllChecks()) {
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), check.name) == chosen.end()) {
      continue;
    }
    for (const Count& count : counts) {
      if (std::string_view(count.option) != check.countOption || *count.value != 0) continue;
      std::fprintf(stderr,
                   "validator: %s 0 leaves %s nothing to check: give 1 or more, or choose the "
                   "other checks with --check\n",
                   count.option, check.name);
      return USAGE_FAILURE;
    }
  }
  if (chdir(root.c_str()) != 0) {
    std::fprintf(stderr, "validator: cannot work in %s\n", root.c_str());
    return USAGE_FAILURE;
  }
  if (const std::string problem = ModuleProblem(settings.moduleName, root); !problem.empty()) {
    std::fprintf(stderr, "validator: %s\n", problem.c_str());
    return USAGE_FAILURE;
  }

  // The run has started: the host log is this run's from here on, for every check's process.
  standin::BeginHostLog();
  std::printf("validator: Modules/%s.so in %s, seed %llu\n", settings.moduleName.c_str(),
              root.c_str(), static_cast<unsigned long long>(settings.seed));
  validator::Figures total;
  // The validator's own, an earlier log it could not remove say, else the first a check met.
  std::string firstFailure, hostLogProblem = standin::HostLogFileProblem();
  for (const validator::Check& check : validator::AllChecks()) {
    if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), check.name) == chosen.end()) {
      continue;
    }
    std::printf("[ RUN    ] %s: %s\n", check.name, check.what);
    const auto start = std::chrono::steady_clock::now();
    checkInProcess = check.name;
    replayInProcess = ReplayCommand(argv[0], settings, givenRoot, timeLimit, check.name);
    const validator::CheckOutcome outcome =
        inProcess ? RunWatchedInProcess(check, settings)
                  : validator::RunInChild(check, settings, std::chrono::seconds(timeLimit));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    total += outcome.figures;
    if (hostLogProblem.empty()) hostLogProblem = outcome.hostLogProblem;
    if (outcome.figures.failures == 0) {
      std::printf("[     OK ] %s (%.1f s)\n", check.name, took.count());
    } else {
      std::printf("[ FAILED ] %s (%ld failure%s), the first: %s\n  replay: %s\n", check.name,
                  outcome.figures.failures, outcome.figures.failures == 1 ? "" : "s",
                  outcome.firstFailure.c_str(),
                  ReplayCommand(argv[0], settings, givenRoot, timeLimit, check.name).c_str());
      if (firstFailure.empty()) firstFailure = check.name;
    }
    std::fflush(stdout);
  }
  std::printf(
      "figures: cycles %ld, vessels %ld (at most %ld alive at once, the fleet emptied %ld time%s), "
      "interface calls %ld, post-steps %ld, landings %ld, failures %ld, seed %llu\n",
      total.cycles, total.vessels, total.peakAlive, total.emptied, total.emptied == 1 ? "" : "s",
      total.interfaceCalls, total.postSteps, total.landings, total.failures,
      static_cast<unsigned long long>(settings.seed));
  PrintHostLogProblem(hostLogProblem);
  if (!firstFailure.empty()) {
    std::printf("validator: FAILED, first in %s\n", firstFailure.c_str());
    return ReportWritten(1);
  }
  std::printf("validator: passed\n");
  return ReportWritten(0);
}
