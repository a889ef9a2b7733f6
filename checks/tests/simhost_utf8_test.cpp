// The UTF-8 check that names from the command line pass before they reach the outputs.
#include <gtest/gtest.h>

#include <string_view>

#include "simhost/setup/utf8.h"

namespace {

// One input to FirstInvalidUtf8Byte and the index it must return.
struct Utf8Case {
  std::string_view text;
  std::size_t firstBad;  // npos for none
  const char* why;
};

// The value FirstInvalidUtf8Byte returns for well-formed text.
constexpr std::size_t NONE = std::string_view::npos;

// The index points at the lead byte of the first bad sequence, not at the byte where it fails. For
// example, ok\xe2\x82 gives 2 although the text runs out at 4. Overlong forms, surrogates, code
// points above U+10FFFF and stray continuation bytes are refused. U+D7FF and U+10FFFF, at the
// edges of those ranges, pass.
TEST(Utf8, TheFirstByteOutsideAWellFormedSequenceIsFound) {
  using namespace std::string_view_literals;
  const Utf8Case cases[] = {
      {"Tarrock"sv, NONE, "ASCII"},
      {""sv, NONE, "empty"},
      {"K\xc3\xa4the \xe2\x82\xac \xf0\x9f\x9a\x80"sv, NONE, "two, three and four bytes"},
      {"\xed\x9f\xbf\xf4\x8f\xbf\xbf"sv, NONE, "the last below the surrogates, U+10FFFF"},
      {"bad\xff"sv, 3, "a byte that never starts a sequence"},
      {"a\xc0\x80"sv, 1, "an overlong NUL"},
      {"\xe0\x9f\xbf"sv, 0, "an overlong three-byte form"},
      {"\xf0\x8f\xbf\xbf"sv, 0, "an overlong four-byte form"},
      {"ab\xed\xa0\x80"sv, 2, "a surrogate"},
      {"\xf4\x90\x80\x80"sv, 0, "above U+10FFFF"},
      {"ok\xe2\x82"sv, 2, "cut short at the end"},
      {"\xc3("sv, 0, "a continuation byte missing"},
      {"\x80"sv, 0, "a continuation byte alone"},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(simhost::FirstInvalidUtf8Byte(c.text), c.firstBad);
  }
}

}  // namespace
