// Characters beyond ASCII in a scenario file: allowed in strings and comments, refused elsewhere.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "simhost/setup/toml_text.h"

using simhost::NonAsciiOutsideStrings;
using simhost::TextPosition;

// NonAsciiOutsideStrings gives nullopt when every byte beyond ASCII sits in a string of any kind,
// a quoted key or a comment. Otherwise it gives the 1-based line and column of the first one
// outside them. Columns count characters, not bytes: in n = "é" é the second é is column 9, though
// it starts at byte 10. An unclosed literal string ends with its line, so a character on the next
// line counts as outside. A lone backslash at the end of the text is not an error.
TEST(TomlText, FindsTheFirstCharacterBeyondAsciiOutsideStringsAndComments) {
  struct Case {
    std::string text;
    // nullopt expects none; a position expects that line and column.
    std::optional<TextPosition> at;
    const char* why;
  } const cases[] = {
      {"name = \"Tårn\"\n", std::nullopt, "in a basic string"},
      {"name = 'Tårn'\n", std::nullopt, "in a literal string"},
      {"# Tårn\nx = 1\n", std::nullopt, "in a comment"},
      {"x = 1 # ²\ny = 2\n", std::nullopt, "in a comment after a value"},
      {"\"Tårn\" = 1\n", std::nullopt, "in a quoted key"},
      {"n = \"\"\"\nå\n\"\"\"\n", std::nullopt, "in a multi-line basic string"},
      {"n = '''\nå\n'''\n", std::nullopt, "in a multi-line literal string"},
      {"n = \"a\\\"å\"\n", std::nullopt, "after an escaped quote"},
      {"n = \"\"\"x\"\"\"\"\" # å\n", std::nullopt, "two quotes of the string before its end"},
      {"latitude = 9²\n", TextPosition{1, 13}, "after a number"},
      {"x = 1\nå = 2\n", TextPosition{2, 1}, "as a bare key"},
      {"n = \"é\" é\n", TextPosition{1, 9}, "after a string, counted in characters"},
      {"n = 'a\né = 1\n", TextPosition{2, 1}, "after a literal string the line ends"},
      {"n = \"\"\"a\"\"\" ²\n", TextPosition{1, 13}, "after a multi-line string"},
      {"\xff", TextPosition{1, 1}, "a byte that is no UTF-8"},
      {"n = \"a\\", std::nullopt, "an escape at the end of the text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<TextPosition> at = NonAsciiOutsideStrings(c.text);
    // Stops the case when presence differs, before either optional is dereferenced below.
    ASSERT_EQ(at.has_value(), c.at.has_value());
    if (at) {
      EXPECT_EQ(at->line, c.at->line);
      EXPECT_EQ(at->column, c.at->column);
    }
  }
}
