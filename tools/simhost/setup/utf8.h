// Whether text from the command line is UTF-8, as the outputs that carry it must be.
#pragma once

#include <cstddef>
#include <string_view>

namespace simhost {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF); npos when the whole text is UTF-8.
std::size_t FirstInvalidUtf8Byte(std::string_view text);

// Whether the byte continues a UTF-8 character (10xxxxxx) rather than starting one: text cut
// before any other byte keeps every character whole.
inline bool ContinuesUtf8Character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace simhost
