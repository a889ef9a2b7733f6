// What clang's code and libc++'s headers expect of a runtime beyond the C library.
#include <charconv>
#include <cstdint>

// Marks that the program uses floating point; Microsoft's linker convention asks for it.
extern "C" int _fltused = 0;

_LIBCPP_BEGIN_NAMESPACE_STD
namespace __itoa {

// The digits of an unsigned value, for std::to_chars of integers.
char* __u64toa(uint64_t value, char* buffer) noexcept {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *buffer++ = digits[--count];
  return buffer;
}

// The same for 32-bit values.
char* __u32toa(uint32_t value, char* buffer) noexcept { return __u64toa(value, buffer); }

}  // namespace __itoa
_LIBCPP_END_NAMESPACE_STD
