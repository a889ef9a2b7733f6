// Numbers as text: doubles in their shortest form that reads back exactly, and angles in degrees.
// Other numbers are written with {fmt}, whose format strings are checked when compiled.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numbers>
#include <string>

namespace simhost {

inline constexpr double DEGREES = 180.0 / std::numbers::pi;

inline std::string Shortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// As many decimals as write the step exactly, so that a time, a whole number of steps, reads
// 1.001 and not 1.0010000000000001.
inline int StepDecimals(double step) {
  for (int decimals = 0; decimals < 17; ++decimals) {
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text - 1, step, std::chars_format::fixed, decimals);
    *written.ptr = '\0';
    if (std::strtod(text, nullptr) == step) return decimals;
  }
  return 17;
}

// The decimals the report shows a time of a run with that step to: those of the step, at least
// milliseconds, and at most nanoseconds, so that a tiny step keeps the time column short.
inline int TimeDecimals(double step) { return std::clamp(StepDecimals(step), 3, 9); }

// A time of a run with that step in a sentence: to its decimals, without the zeros at the end.
inline std::string StepTime(double time, double step) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, time, std::chars_format::fixed, TimeDecimals(step));
  std::string shown(text, result.ptr);
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

}  // namespace simhost
