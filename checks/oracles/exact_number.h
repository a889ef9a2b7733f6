// Numbers in failure messages of checks that compare bits.
#pragma once

#include <charconv>
#include <string>

namespace oracles {

// The shortest decimal that reads back to the same double: two values that differ in any bit but
// a NaN's read differently (-0 and 0 too), and a reader sees a number, not a hexadecimal float.
inline std::string ExactNumber(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace oracles
