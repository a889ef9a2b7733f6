// Recording a call of the stand-in host in its journal, with its arguments formatted.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "standin_host/host.h"

namespace standin {

inline std::string Arg(double v) { return Format(v); }
inline std::string Arg(const VECTOR3& v) { return Format(v); }
inline std::string Arg(bool v) { return v ? "true" : "false"; }
// Counts and words of any width the host's declarations spell.
template <typename Integer,
          std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>, int> = 0>
std::string Arg(Integer v) {
  return std::to_string(v);
}
inline std::string Arg(const char* v) {
  if (v == nullptr) return "null";
  std::string quoted = "\"";
  return quoted.append(v).append("\"");
}
inline std::string Arg(const std::string& v) { return v; }

template <typename... Args>
void Note(const HostVessel& vessel, const char* operation, const Args&... args) {
  if (!JournalEnabled()) return;
  std::string text = std::string(operation) + "(";
  [[maybe_unused]] const char* separator = "";
  ((text += separator, text += Arg(args), separator = ", "), ...);
  Record(vessel.name, text + ")");
}

}  // namespace standin
