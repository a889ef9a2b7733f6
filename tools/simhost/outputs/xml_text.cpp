// Escaping for XML.
#include "simhost/outputs/xml_text.h"

#include "simhost/setup/utf8.h"

namespace simhost {

std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Bytes below 0x20, tab and newline included, become '?'. The unsigned cast keeps bytes
        // from 0x80 up unchanged, so UTF-8 passes through intact.
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return out;
}

std::string Shortened(const std::string& text, std::size_t mostCharacters) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ContinuesUtf8Character(text[i])) continue;
    // Characters are counted by their lead bytes. At the limit, text ending with this character is
    // returned whole; otherwise the text is cut before it and an ellipsis takes its place, e.g.
    // "abcdef" with 3 gives "ab…".
    if (++characters == mostCharacters) {
      std::size_t end = i + 1;
      while (end < text.size() && ContinuesUtf8Character(text[end])) ++end;
      if (end == text.size()) return text;
      return text.substr(0, i) + "\u2026";
    }
  }
  return text;
}

}  // namespace simhost
