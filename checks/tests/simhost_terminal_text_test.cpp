// Text from a module, a host log line, as the report shows it on a terminal.
#include <gtest/gtest.h>

#include <string_view>

#include "simhost/outputs/terminal_text.h"

namespace {

TEST(TerminalText, EscapesWhatATerminalWouldActOnAndReplacesBytesThatAreNotUtf8) {
  using namespace std::string_view_literals;
  struct Case {
    // A string_view, so an embedded NUL written with the sv literal stays in the input; a plain
    // literal would end the text at the NUL.
    std::string_view text;
    std::string_view shown;
    const char* why;
  } const cases[] = {
      {"plain line, \xC3\xA5 and \xE2\x82\xAC", "plain line, \xC3\xA5 and \xE2\x82\xAC",
       "UTF-8 text as it was"},
      {"\x1b[31mred", "\\u001b[31mred", "an escape sequence"},
      {"a\rb\nc\td\be\ff", "a\\rb\\nc\\td\\be\\ff", "the JSON's short escapes"},
      {"nul\0end"sv, "nul\\u0000end", "a NUL byte"},
      {"del\x7f", "del\\u007f", "DEL"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\u009b2J", "a C1 control character, which some terminals obey"},
      {"\xC2\xA0", "\xC2\xA0", "U+00A0, just past the C1 range"},
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD", "each byte that is not UTF-8 replaced"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD", "a sequence cut short, byte by byte"},
      {"\xC2", "\xEF\xBF\xBD", "a lead byte alone at the end"},
      {"", "", "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(simhost::TerminalText(c.text), c.shown);
  }
}

}  // namespace
