// A named check of the validator, the counts it runs to, and what it reports.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace validator {

// How much work each check does; the defaults are the full run.
struct Settings {
  std::uint64_t seed = 20250917;
  long cycles = 1000;        // module loads and unloads
  long vessels = 10000;      // vessels created and deleted in the fleet
  long maxAlive = 500;       // vessels alive at once in the fleet
  long postSteps = 1000000;  // post-steps with random host answers
  std::string moduleName = "Tarrock";
};

// What the validator counts, over one check or the whole run.
struct Figures {
  long cycles = 0;
  long vessels = 0;
  long interfaceCalls = 0;
  long postSteps = 0;
  long landings = 0;
  long peakAlive = 0;  // the most vessels alive at once in the fleet
  long emptied = 0;    // how often the fleet's last vessel went, and the service with it
  long failures = 0;

  Figures& operator+=(const Figures& other);
};

// One check's run: its random numbers, its figures and its first failure.
class CheckRun {
 public:
  // Each check draws from a sequence of its own, so that one check replays alone with its name.
  CheckRun(const Settings& settings, const char* checkName);

  const Settings& settings;
  std::mt19937_64 random;
  Figures figures;

  // Counts a failure; the first is kept with the case it happened in, to be shown.
  void Fail(const std::string& where, const std::string& what);
  bool Failed() const { return figures.failures > 0; }
  const std::string& FirstFailure() const { return firstFailure; }
  void SetFirstFailure(std::string failure) { firstFailure = std::move(failure); }

 private:
  std::string firstFailure;
};

struct Check {
  const char* name;
  const char* what;
  void (*run)(CheckRun&);
  const char* countOption;  // the option whose count sizes the check's work
};

// Every check, in the order the validator runs them.
const std::vector<Check>& AllChecks();

// The checks, one file per category.
void RunModuleCycles(CheckRun& run);
void RunFleet(CheckRun& run);
void RunRestRule(CheckRun& run);

}  // namespace validator
