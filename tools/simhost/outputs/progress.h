// Progress of a long run on stderr, shown only when stderr is a terminal.
#pragma once

#include <chrono>
#include <cstddef>

#include "simhost/world.h"

namespace simhost {

class Progress {
 public:
  explicit Progress(std::size_t totalSteps);
  void Update(const World& world);
  // Clears the progress line.
  void Finish();

 private:
  bool shown;
  bool written = false;
  std::size_t total;
  std::chrono::steady_clock::time_point next;
};

}  // namespace simhost
