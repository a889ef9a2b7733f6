// What clang's code and libc++'s headers expect of a runtime beyond the C library.
#include <charconv>
#include <cstdint>

// Marks that the program uses floating point; Microsoft's linker convention asks for it.
extern "C" int _fltused = 0;

_LIBCPP_BEGIN_NAMESPACE_STD
namespace __itoa {

// The digits of an unsigned value, for std::to_chars of integers. One template for both widths: the
// 32-bit one then divides in 32 bits, which needs no 64-bit division helper on x86.
template <class Unsigned>
char* Digits(Unsigned value, char* buffer) noexcept {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *buffer++ = digits[--count];
  return buffer;
}

char* __u64toa(uint64_t value, char* buffer) noexcept { return Digits(value, buffer); }
char* __u32toa(uint32_t value, char* buffer) noexcept { return Digits(value, buffer); }

}  // namespace __itoa
_LIBCPP_END_NAMESPACE_STD
