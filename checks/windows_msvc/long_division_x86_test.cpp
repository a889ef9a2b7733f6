// The 64-bit division helpers of the 32-bit x86 runtime support, which clang calls for every
// unsigned 64-bit division and remainder there: against results computed natively on a 64-bit
// machine, and against the definition of division over a sweep of operands of every size.
#include <cstdint>
#include <cstdio>

namespace {

struct Row {
  std::uint64_t dividend;
  std::uint64_t divisor;
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// Computed with 64-bit division on x86-64.
constexpr Row NATIVE[] = {
    {0, 1, 0, 0},
    {4294967295u, 10, 429496729, 5},
    {4294967296u, 1, 4294967296u, 0},
    {4294967297u, 2, 2147483648u, 1},
    {4294967296u, 4294967297u, 0, 4294967296u},
    {5, 1099511627776u, 0, 5},
    {1099511627776u, 1099511627776u, 1, 0},
    {1099511627775u, 1099511627776u, 0, 1099511627775u},
    {18446744073709551615u, 10, 1844674407370955161u, 5},
    {18446744073709551615u, 4294967296u, 4294967295u, 4294967295u},
    {18446744073709551615u, 4294967297u, 4294967295u, 0},
    {18446744069414584320u, 4294967295u, 4294967296u, 0},
    {12345678901234567890u, 987654321, 12499999887u, 339506163},
    {9223372036854775808u, 3, 3074457345618258602u, 2},
    {9223372036854775808u, 9223372036854775809u, 0, 9223372036854775808u},
    {10000000000000000000u, 1000000007, 9999999930u, 490},
    {18446744073709551615u, 18446744073709551615u, 1, 0},
    {18446744073709551614u, 18446744073709551615u, 0, 18446744073709551614u},
};

int failures = 0;

// Through volatile operands, so that each division is the helper's, not the compiler's constant.
void Check(std::uint64_t dividend, std::uint64_t divisor, std::uint64_t quotient,
           std::uint64_t remainder) {
  volatile std::uint64_t a = dividend;
  volatile std::uint64_t b = divisor;
  const std::uint64_t q = a / b;
  const std::uint64_t r = a % b;
  if (q != quotient || r != remainder) {
    ++failures;
    std::printf("FAIL %llu / %llu: %llu rest %llu, not %llu rest %llu\n",
                static_cast<unsigned long long>(dividend), static_cast<unsigned long long>(divisor),
                static_cast<unsigned long long>(q), static_cast<unsigned long long>(r),
                static_cast<unsigned long long>(quotient),
                static_cast<unsigned long long>(remainder));
  }
}

}  // namespace

int main() {
  for (const Row& row : NATIVE) Check(row.dividend, row.divisor, row.quotient, row.remainder);
  // Every pair of sizes, 1 to 64 bits each: the quotient and remainder are the only ones with
  // quotient * divisor + remainder == dividend and remainder < divisor, which needs no division to
  // check (64-bit products and comparisons are inline).
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  int checked = 0;
  for (int dividendBits = 1; dividendBits <= 64; ++dividendBits) {
    for (int divisorBits = 1; divisorBits <= 64; ++divisorBits) {
      for (int sample = 0; sample < 4; ++sample) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t dividend =
            (state >> (64 - dividendBits)) | (1ull << (dividendBits - 1));
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t divisor = (state >> (64 - divisorBits)) | (1ull << (divisorBits - 1));
        volatile std::uint64_t a = dividend;
        volatile std::uint64_t b = divisor;
        const std::uint64_t q = a / b;
        const std::uint64_t r = a % b;
        if (r >= divisor || q * divisor + r != dividend) {
          ++failures;
          std::printf("FAIL %llu / %llu: %llu rest %llu\n",
                      static_cast<unsigned long long>(dividend),
                      static_cast<unsigned long long>(divisor), static_cast<unsigned long long>(q),
                      static_cast<unsigned long long>(r));
        }
        ++checked;
      }
    }
  }
  std::printf("%d divisions checked, %d failed\n",
              checked + static_cast<int>(sizeof NATIVE / sizeof NATIVE[0]), failures);
  return failures == 0 ? 0 : 1;
}
