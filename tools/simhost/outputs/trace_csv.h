// The trace: every vessel's state after every step, one CSV row each.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "simhost/world.h"

namespace simhost {

class TraceWriter {
 public:
  // Writes the header line.
  explicit TraceWriter(std::ostream& out);
  // The row of each vessel after the world's latest step (step 0: at release).
  void Rows(const World& world);

 private:
  std::ostream& out;
  int timeDecimals = -1;  // the step's, once the first row is written
};

}  // namespace simhost
