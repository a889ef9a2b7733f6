// The validator's checks and the bookkeeping of one check's run.
#include "validator/check.h"

#include <algorithm>

namespace validator {

// Every count is summed except peakAlive, which takes the larger of the two, because vessels alive
// at once in one check never coexist with those of another.
Figures& Figures::operator+=(const Figures& other) {
  cycles += other.cycles;
  vessels += other.vessels;
  interfaceCalls += other.interfaceCalls;
  postSteps += other.postSteps;
  landings += other.landings;
  peakAlive = std::max(peakAlive, other.peakAlive);
  emptied += other.emptied;
  failures += other.failures;
  return *this;
}

namespace {

// FNV-1a: a check's name as a number, the same on every run and machine.
std::uint64_t NameNumber(const char* name) {
  // Starts from the offset basis, then for each byte XORs it in and multiplies by the prime,
  // wrapping modulo 2^64; each byte is read as unsigned char so high bytes are never
  // sign-extended.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char* c = name; *c != '\0'; ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

CheckRun::CheckRun(const Settings& runSettings, const char* checkName) : settings(runSettings) {
  // Four 32-bit words: the seed's low and high halves, then the name number's. Checks sharing a
  // seed get different streams, and one check replays identically with the same seed and name
  // whatever else runs.
  std::seed_seq sequence{static_cast<std::uint32_t>(runSettings.seed),
                         static_cast<std::uint32_t>(runSettings.seed >> 32),
                         static_cast<std::uint32_t>(NameNumber(checkName)),
                         static_cast<std::uint32_t>(NameNumber(checkName) >> 32)};
  random.seed(sequence);
}

void CheckRun::Fail(const std::string& where, const std::string& what) {
  // The post-increment tests the count before adding, so only the first failure stores its "where:
  // what" text; later ones are only counted.
  if (figures.failures++ == 0) firstFailure = where + ": " + what;
}

const std::vector<Check>& AllChecks() {
  // A function-local static, built once on the first call, so every caller gets a reference to the
  // same vector for the rest of the program.
  static const std::vector<Check> checks = {
      {"module-cycles",
       "load the module, create, set up, land and delete a vessel, unload; the service goes each "
       "time",
       RunModuleCycles, "--cycles"},
      {"fleet",
       "vessels created and deleted in random order, every cargo asked every question by slot; "
       "the service's bookkeeping after every step",
       RunFleet, "--vessels"},
      {"rest-rule", "post-steps with random host answers against the rest rule", RunRestRule,
       "--post-steps"},
  };
  return checks;
}

}  // namespace validator
