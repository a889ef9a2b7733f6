// What a scenario file's text must be before the TOML reader sees it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace simhost {

struct TextPosition {
  std::size_t line, column;  // from 1; the column counts characters, as the reader's messages do
};

// Where the first character beyond ASCII stands outside a string and a comment, the only places
// TOML allows one; none when there is none. toml++ 3.3 reaches undefined behaviour on such a
// character in its whitespace test, so a file with one is refused before it is read.
std::optional<TextPosition> NonAsciiOutsideStrings(std::string_view text);

}  // namespace simhost
