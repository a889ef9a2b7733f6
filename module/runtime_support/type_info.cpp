// type_info's table and members, which libc++'s headers declare for the Microsoft ABI and its
// compiled library, absent here, would define. Apart, so that a binary that only throws takes the
// table alone.
#include <cstddef>
#include <cstring>
#include <typeinfo>

// Each binary has its own copy of a type's descriptor: types are the same when their decorated
// names are, as Microsoft's runtime compares them.
int std::type_info::__compare(const type_info& other) const noexcept {
  if (this == &other) return 0;
  return std::strcmp(__data.__decorated_name + 1, other.__data.__decorated_name + 1);
}

// The decorated name: undecorating it would take the C runtime's demangler, which nothing here
// needs.
const char* std::type_info::name() const noexcept { return __data.__decorated_name; }

namespace {
// FNV-1a's basis and prime for the width of size_t: 32 bits on x86, 64 on x86-64.
constexpr bool WIDE = sizeof(std::size_t) == 8;
constexpr std::size_t FNV_BASIS = WIDE ? std::size_t(14695981039346656037ull) : 2166136261u;
constexpr std::size_t FNV_PRIME = WIDE ? std::size_t(1099511628211ull) : 16777619u;
}  // namespace

// Equal for equal decorated names, as __compare demands (FNV-1a).
std::size_t std::type_info::hash_code() const noexcept {
  std::size_t hash = FNV_BASIS;
  for (const char* c = __data.__decorated_name + 1; *c != '\0'; ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * FNV_PRIME;
  }
  return hash;
}
