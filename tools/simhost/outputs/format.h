// Numbers as text: doubles in their shortest form that reads back exactly, and angles in degrees.
// Other numbers are written with {fmt}, whose format strings are checked when compiled.
#pragma once

#include <charconv>
#include <numbers>
#include <string>

namespace simhost {

inline constexpr double DEGREES = 180.0 / std::numbers::pi;

inline std::string Shortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace simhost
