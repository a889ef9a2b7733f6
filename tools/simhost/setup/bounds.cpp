// The ranges in words, and the checks of names.
#include "simhost/setup/bounds.h"

#include <fmt/format.h>

#include "simhost/outputs/format.h"
#include "simhost/setup/utf8.h"

namespace simhost {

std::string Range::Said() const {
  const bool low = std::isfinite(least), high = std::isfinite(most);
  const std::string number = whole ? "a whole number" : "a number";
  // Whole bounds in full: 100000, not 1e+05.
  const auto shown = [&](double bound) {
    return whole ? fmt::format("{:.0f}", bound) : Shortest(bound);
  };
  if (low && high && leastAllowed) return number + " from " + shown(least) + " to " + shown(most);
  std::string said = number;
  if (low) said += (leastAllowed ? " of at least " : " above ") + shown(least);
  if (high) said += (low ? " and at most " : " of at most ") + shown(most);
  return said;
}

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "needs a value";
  if (const std::size_t bad = FirstInvalidUtf8Byte(name); bad != std::string_view::npos) {
    return "needs valid UTF-8 text, and byte " + std::to_string(bad + 1) + " of it is not";
  }
  // A terminal acts on control characters instead of showing them: a name could turn the
  // screen red or split a line of the report. C1 controls are U+0080 to U+009F, C2 80 to C2 9F.
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const bool c1 =
        byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      const unsigned code = c1 ? static_cast<unsigned char>(name[i + 1]) : byte;
      return fmt::format("needs text without control characters, and byte {} is U+{:04X}", i + 1,
                         code);
    }
  }
  return {};
}

}  // namespace simhost
