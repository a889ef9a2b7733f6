// Text of any origin made fit for an SVG file's text and attributes.
#pragma once

#include <string>

namespace simhost {

// With &, <, > and " escaped, and control characters, which XML has no place for, as '?'.
std::string XmlText(const std::string& text);

}  // namespace simhost
