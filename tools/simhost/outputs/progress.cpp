// The progress line, rewritten in place a few times a second.
#include "simhost/outputs/progress.h"

#include <algorithm>
#include <cstdio>

#include "simhost/platform/terminal.h"

namespace simhost {

namespace {
// At most four progress lines a second; writing stderr more often would only slow the run.
constexpr std::chrono::milliseconds INTERVAL{250};
}

// Whether the line is shown is decided once, here. The first line waits one interval, so a run
// shorter than 250 ms never writes one.
Progress::Progress(std::size_t totalSteps)
    : shown(ProgressTerminal()),
      total(totalSteps),
      next(std::chrono::steady_clock::now() + INTERVAL) {}

void Progress::Update(const World& world) {
  if (!shown) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next) return;
  // Counted from now rather than from the last due time, so a slow stretch of steps does not set
  // off a burst of catch-up lines.
  next = now + INTERVAL;
  const std::size_t landed = static_cast<std::size_t>(
      std::count_if(world.Vessels().begin(), world.Vessels().end(),
                    [](const SimVessel& v) { return v.hold.has_value(); }));
  std::fprintf(stderr, "\rsimhost: %.2f of at most %.2f s simulated, %zu of %zu vessels landed ",
               world.Time(), world.TimeOf(total), landed, world.Vessels().size());
  std::fflush(stderr);
  written = true;
}

void Progress::Finish() {
  // Only a line that was written is cleared: carriage return to the line's start, then the
  // terminal escape that erases to its end.
  if (written) std::fprintf(stderr, "\r\033[K");
}

}  // namespace simhost
