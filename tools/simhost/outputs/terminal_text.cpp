// Escaping control characters and replacing broken UTF-8, a character at a time.
#include "simhost/outputs/terminal_text.h"

#include <cstdio>

#include "simhost/setup/utf8.h"

namespace simhost {

namespace {

constexpr char REPLACEMENT[] = "\xEF\xBF\xBD";  // U+FFFD

void AppendEscaped(std::string& out, unsigned code) {
  switch (code) {
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      out += escaped;
    }
  }
}

}  // namespace

// Each pass copies the bytes before the first invalid one, and an npos result means the rest is
// all valid, so substr takes the whole remainder.
std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t bad = FirstInvalidUtf8Byte(text);
    const std::string_view valid = text.substr(0, bad);
    for (std::size_t i = 0; i < valid.size(); ++i) {
      const auto byte = static_cast<unsigned char>(valid[i]);
      // U+0080 to U+009F are C2 80 to C2 9F.
      if (byte == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
        AppendEscaped(out, static_cast<unsigned char>(valid[++i]));
      } else if (byte < 0x20 || byte == 0x7F) {
        AppendEscaped(out, byte);
      } else {
        out += valid[i];
      }
    }
    if (bad == std::string_view::npos) break;
    // Each invalid byte becomes one U+FFFD and is dropped alone, so scanning resumes right after
    // it; e.g. "a", FF, "b" gives "a", U+FFFD, "b".
    out += REPLACEMENT;
    text.remove_prefix(bad + 1);
  }
  return out;
}

}  // namespace simhost
