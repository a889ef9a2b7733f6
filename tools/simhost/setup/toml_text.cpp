// A scan of TOML text for its strings and comments, as far as telling them from the rest needs.
#include "simhost/setup/toml_text.h"

namespace simhost {

namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

std::optional<TextPosition> NonAsciiOutsideStrings(std::string_view text) {
  TextPosition position{1, 1};
  std::size_t i = 0;
  // Moves past one byte, keeping the position of the next character.
  const auto advance = [&] {
    const unsigned char byte = static_cast<unsigned char>(text[i++]);
    if (byte == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++position.column;  // a continuation byte is part of the character before it
    }
  };
  // Past a string whose delimiter is `quote`, the opening one already passed. A one-line string
  // also ends at the line's end: the reader refuses it there.
  const auto skipString = [&](std::string_view quote, bool escapes) {
    const bool multiline = quote.size() == 3;
    while (i < text.size()) {
      if (StartsWith(text, i, quote)) {
        for (std::size_t k = 0; k < quote.size(); ++k) advance();
        // A multi-line string may end in up to two of its quotes before the closing three.
        for (int extra = 0; multiline && extra < 2 && i < text.size() && text[i] == quote[0];
             ++extra) {
          advance();
        }
        return;
      }
      if (!multiline && text[i] == '\n') return;
      if (escapes && text[i] == '\\' && i + 1 < text.size()) advance();
      advance();
    }
  };

  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) return position;
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') advance();
    } else if (StartsWith(text, i, "\"\"\"") || StartsWith(text, i, "'''")) {
      const std::string_view quote = text.substr(i, 3);
      for (int k = 0; k < 3; ++k) advance();
      skipString(quote, quote[0] == '"');
    } else if (c == '"' || c == '\'') {
      advance();
      skipString(c == '"' ? "\"" : "'", c == '"');
    } else {
      advance();
    }
  }
  return std::nullopt;
}

}  // namespace simhost
