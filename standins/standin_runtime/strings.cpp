// String conversions and hashing helpers of libc++ that its compiled library, absent here, would
// define.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

_LIBCPP_BEGIN_NAMESPACE_STD

namespace {
template <class Number>
string Decimal(Number value) {
  char digits[24];
  const auto end = to_chars(digits, digits + sizeof digits, value).ptr;
  return string(digits, end);
}
}  // namespace

// Vessel numbers and counts in the stand-in host's names and journal.
string to_string(int value) { return Decimal(value); }
string to_string(unsigned value) { return Decimal(value); }
string to_string(long value) { return Decimal(value); }
string to_string(unsigned long value) { return Decimal(value); }
string to_string(long long value) { return Decimal(value); }
string to_string(unsigned long long value) { return Decimal(value); }

// The shortest text that reads back as the same double, fixed or scientific as libc++ chooses:
// the shorter of the two, fixed on a tie. The stand-in host's journal writes every double so.
to_chars_result to_chars(char* first, char* last, double value) {
  char text[40];
  int length = 0;
  if (std::signbit(value)) text[length++] = '-';
  if (std::isnan(value) || std::isinf(value)) {
    length += std::snprintf(text + length, sizeof text - length, std::isnan(value) ? "nan" : "inf");
  } else if (value == 0.0) {
    text[length++] = '0';
  } else {
    // The fewest significant digits that read back exactly, and the decimal exponent.
    char scientific[32];
    for (int precision = 0; precision < 17; ++precision) {
      std::snprintf(scientific, sizeof scientific, "%.*e", precision, std::fabs(value));
      if (std::strtod(scientific, nullptr) == std::fabs(value)) break;
    }
    char* exponentText = std::strchr(scientific, 'e');
    const int exponent = std::atoi(exponentText + 1);
    std::string digits(1, scientific[0]);
    if (scientific[1] == '.') digits.append(scientific + 2, exponentText);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string fixed;
    if (exponent >= count - 1) {
      fixed = digits + std::string(exponent - count + 1, '0');
    } else if (exponent >= 0) {
      fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
      fixed = "0." + std::string(-exponent - 1, '0') + digits;
    }
    char exponentDigits[8];
    std::snprintf(exponentDigits, sizeof exponentDigits, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    std::string shortest = digits.substr(0, 1);
    if (count > 1) shortest += "." + digits.substr(1);
    shortest += exponentDigits;
    const std::string& chosen = fixed.size() <= shortest.size() ? fixed : shortest;
    std::memcpy(text + length, chosen.data(), chosen.size());
    length += static_cast<int>(chosen.size());
  }
  if (last - first < length) return {last, errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, errc()};
}

// The hash containers' bucket counts: the smallest prime not below n (0 stays 0).
size_t __next_prime(size_t n) {
  if (n <= 2) return n == 0 ? 0 : 2;
  for (size_t candidate = n | 1;; candidate += 2) {
    bool prime = true;
    for (size_t divisor = 3; divisor * divisor <= candidate && prime; divisor += 2) {
      prime = candidate % divisor != 0;
    }
    if (prime) return candidate;
  }
}

_LIBCPP_END_NAMESPACE_STD
