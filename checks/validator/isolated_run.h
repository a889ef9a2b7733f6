// Running a check in a child process, so that a crash is reported with the check's name and the
// seed instead of ending the validator. POSIX only: fork, pipes and wait.
#pragma once

#include <chrono>
#include <string>

#include "validator/check.h"

namespace validator {

struct CheckOutcome {
  Figures figures;
  std::string firstFailure;  // empty when the check held
  // Why Host.log could not take the module's lines, the first time; empty while it could.
  std::string hostLogProblem;
};

// A check past its time limit fails, and is ended with every process it started.
CheckOutcome RunInChild(const Check& check, const Settings& settings,
                        std::chrono::seconds timeLimit);
// In the validator's own process, for a debugger or a leak checker.
CheckOutcome RunInProcess(const Check& check, const Settings& settings);

}  // namespace validator
