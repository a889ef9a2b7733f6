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
  if (const std::size_t nul = name.find('\0'); nul != std::string_view::npos) {
    return "needs text without a NUL character, and byte " + std::to_string(nul + 1) + " is one";
  }
  return {};
}

}  // namespace simhost
