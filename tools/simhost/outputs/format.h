// Numbers as text: printf-style, and doubles in their shortest form that reads back exactly.
#pragma once

#include <charconv>
#include <cstdio>
#include <numbers>
#include <string>

namespace simhost {

inline constexpr double DEGREES = 180.0 / std::numbers::pi;

// For short fixed texts only: what does not fit the buffer is cut.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

inline std::string Shortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace simhost
