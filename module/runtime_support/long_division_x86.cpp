// The 64-bit unsigned division helpers that clang calls on 32-bit x86, as Microsoft's compiler
// does, and that Microsoft's static runtime would otherwise supply. Each takes its two operands on
// the stack, pops them itself (__stdcall) and returns in EDX:EAX, under its plain C name.
#include <cstdint>

namespace {

struct Division {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// Long division by shifting and subtracting: written without a 64-bit division, which would call
// these helpers again. A zero divisor traps, as the processor's divide instruction faults.
Division Divide(std::uint64_t dividend, std::uint64_t divisor) {
  if (divisor == 0) __builtin_trap();
  if ((dividend >> 32) == 0) {
    if ((divisor >> 32) != 0) return {0, dividend};
    const auto small = static_cast<std::uint32_t>(dividend);
    const auto by = static_cast<std::uint32_t>(divisor);
    return {small / by, small % by};
  }
  if (divisor > dividend) return {0, dividend};
  const int shift = __builtin_clzll(divisor) - __builtin_clzll(dividend);
  divisor <<= shift;
  std::uint64_t quotient = 0;
  for (int bit = shift; bit >= 0; --bit) {
    quotient <<= 1;
    if (dividend >= divisor) {
      dividend -= divisor;
      quotient |= 1;
    }
    divisor >>= 1;
  }
  return {quotient, dividend};
}

}  // namespace

extern "C" {
std::uint64_t __stdcall UnsignedQuotient(std::uint64_t, std::uint64_t) __asm__("__aulldiv");
std::uint64_t __stdcall UnsignedRemainder(std::uint64_t, std::uint64_t) __asm__("__aullrem");
}

std::uint64_t __stdcall UnsignedQuotient(std::uint64_t dividend, std::uint64_t divisor) {
  return Divide(dividend, divisor).quotient;
}

std::uint64_t __stdcall UnsignedRemainder(std::uint64_t dividend, std::uint64_t divisor) {
  return Divide(dividend, divisor).remainder;
}
