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
  // screen red or split a line of the report. The direction controls turn the text around it, so
  // that a report or a plot shows what is not there (U+202E writes the rest of a line backwards).
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      code = code << 6 | (static_cast<unsigned char>(name[i + k]) & 0x3F);
    }
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    const bool direction = code == 0x061C || code == 0x200E || code == 0x200F ||
                           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    if (control || direction) {
      return fmt::format("needs text without {} characters, and byte {} is U+{:04X}",
                         control ? "control" : "direction control", i + 1,
                         static_cast<unsigned>(code));
    }
    i += length;
  }
  return {};
}

}  // namespace simhost
