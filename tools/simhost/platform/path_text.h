// Paths to and from simhost's text, which is UTF-8 everywhere. A path made from a plain string,
// or shown with string(), takes Windows' ANSI code page there; these go through UTF-8 instead.
// Elsewhere both keep the bytes as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace simhost {

inline std::filesystem::path PathOf(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace simhost
