// The cargo interface's questions, asked by slot as the cargo service asks them, with the answer
// each must get.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/host_types.h"
#include "validator/random_values.h"

namespace validator {

enum Question {
  DESCRIPTION,
  VESSEL_HANDLE,
  ATTACHMENT,
  NOTIFY_A,
  NOTIFY_B,
  QUERY_A,
  QUERY_B,
  QUANTITY,
  UNIQUE_VESSEL_NAME,
  GROUND_ORIENTATION,
  QUESTION_COUNT
};

const char* QuestionName(int question);

// A registered cargo and what its answers depend on.
struct AskedCargo {
  void* cargo;
  OBJHANDLE vessel;
  bool classSetUp;
};

// Asks the question through the loaded service and checks the answer against what the vessel's
// state and the host's names at this moment demand. Empty when right, else what was wrong.
std::string Ask(int question, const AskedCargo& asked,
                const std::function<bool(std::string_view)>& nameTaken, Random& random);

}  // namespace validator
