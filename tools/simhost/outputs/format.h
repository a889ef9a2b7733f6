// Numbers as text: doubles in their shortest form that reads back exactly, and angles in degrees.
// Other numbers are written with {fmt}, whose format strings are checked when compiled.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace simhost {

inline constexpr double DEGREES = 180.0 / std::numbers::pi;

inline std::string Shortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The decimals a time of a run with that step is shown with: as many as the step needs, at least
// milliseconds and at most nanoseconds, so that the step's own rounding (311.90000000000003)
// never shows.
inline int TimeDecimals(double step) {
  return std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 3, 9);
}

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
