// A small JSON reader for the tests that check simhost's summary: enough of JSON to read it
// whole, strict enough that a malformed file fails the test.
#pragma once

#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Each value holds exactly one of the six JSON kinds. Arrays and objects sit behind shared_ptr, so
// copying a Json shares its children rather than copying them.
struct Json {
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      value;

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  // These accessors throw std::bad_variant_access when the value is of another kind.
  bool Bool() const { return std::get<bool>(value); }
  double Number() const { return std::get<double>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
  const Array& Items() const { return *std::get<std::shared_ptr<Array>>(value); }
  // Throws std::runtime_error naming a missing key, or std::bad_variant_access when the value is
  // not an object.
  const Json& operator[](const std::string& key) const {
    const Object& object = *std::get<std::shared_ptr<Object>>(value);
    const auto found = object.find(key);
    if (found == object.end()) throw std::runtime_error("no member " + key);
    return found->second;
  }
  // at() throws std::out_of_range for an index past the end.
  const Json& operator[](std::size_t index) const { return Items().at(index); }

  // Accepts one value followed only by whitespace: "1 2" reads 1, skips the space to offset 2,
  // then fails with "trailing text at 2".
  static Json Parse(std::string_view text) {
    Reader reader{text};
    Json json = reader.Value();
    reader.Space();
    if (reader.at != text.size()) reader.Fail("trailing text");
    return json;
  }

 private:
  // A cursor over the text: at is the index of the next unread character, and every reading method
  // skips whitespace first.
  struct Reader {
    std::string_view text;
    std::size_t at = 0;

    // Reports the cursor's offset at the point of failure.
    [[noreturn]] void Fail(const char* what) const {
      throw std::runtime_error(std::string("bad JSON: ") + what + " at " + std::to_string(at));
    }
    void Space() {
      while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    // Consumes c only when it is the next non-space character, so callers can try optional
    // punctuation.
    bool Take(char c) {
      Space();
      if (at < text.size() && text[at] == c) {
        ++at;
        return true;
      }
      return false;
    }
    void Expect(char c) {
      if (!Take(c)) Fail("unexpected character");
    }
    // substr clamps at the end of the text, so a word longer than what remains simply fails to
    // match.
    bool Word(std::string_view word) {
      Space();
      if (text.substr(at, word.size()) != word) return false;
      at += word.size();
      return true;
    }
    std::string Text() {
      Expect('"');
      std::string out;
      // An escaped quote is consumed inside the loop, so only an unescaped one ends it; if the
      // text runs out first, the Expect after the loop fails.
      while (at < text.size() && text[at] != '"') {
        char c = text[at++];
        if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
        if (c == '\\') {
          if (at >= text.size()) Fail("cut escape");
          const char e = text[at++];
          switch (e) {
            case '"':
            case '\\':
            case '/':
              out += e;
              break;
            case 'n':
              out += '\n';
              break;
            case 't':
              out += '\t';
              break;
            case 'r':
              out += '\r';
              break;
            case 'b':
              out += '\b';
              break;
            case 'f':
              out += '\f';
              break;
            case 'u': {
              unsigned code = 0;
              const auto r = std::from_chars(text.data() + at, text.data() + at + 4, code, 16);
              if (r.ptr != text.data() + at + 4 || code > 0x7f) Fail("escape beyond ASCII");
              out += static_cast<char>(code);
              at += 4;
              break;
            }
            default:
              Fail("unknown escape");
          }
        } else {
          out += c;
        }
      }
      Expect('"');
      return out;
    }
    // The first non-space character picks the kind of value to read.
    Json Value() {
      Space();
      if (at >= text.size()) Fail("end of text");
      const char c = text[at];
      if (c == '{') {
        ++at;
        auto object = std::make_shared<Object>();
        if (!Take('}')) {
          // Once '{' is not followed directly by '}', at least one member is required, so
          // "{\"a\":1,}" fails when Text meets the '}'. A repeated key keeps its last value.
          do {
            std::string key = Text();
            Expect(':');
            (*object)[key] = Value();
          } while (Take(','));
          Expect('}');
        }
        return {object};
      }
      if (c == '[') {
        ++at;
        auto array = std::make_shared<Array>();
        if (!Take(']')) {
          // Like objects: "[]" is empty, and a trailing comma fails because Value meets ']'.
          do array->push_back(Value());
          while (Take(','));
          Expect(']');
        }
        return {array};
      }
      if (c == '"') return {Text()};
      if (Word("null")) return {nullptr};
      if (Word("true")) return {true};
      if (Word("false")) return {false};
      // Numbers must begin with '-' or a digit; from_chars reads as many characters as form a
      // double, and the cursor moves to the first one it leaves.
      if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) Fail("not a value");
      double number;
      const auto r = std::from_chars(text.data() + at, text.data() + text.size(), number);
      if (r.ec != std::errc()) Fail("not a number");
      at = static_cast<std::size_t>(r.ptr - text.data());
      return {number};
    }
  };
};
