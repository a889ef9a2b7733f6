// Text of any origin made fit for an SVG file's text and attributes.
#pragma once

#include <cstddef>
#include <string>

namespace simhost {

// With &, <, > and " escaped, and control characters, which XML has no place for, as '?'.
std::string XmlText(const std::string& text);

// At most that many characters of UTF-8 text, the last of them an ellipsis where it was cut, so
// that a long name stays inside a picture.
std::string Shortened(const std::string& text, std::size_t mostCharacters);

}  // namespace simhost
