// The allocation functions' declarations as Microsoft's runtime headers give them; libc++ takes
// them from here when it builds on Microsoft's runtime.
#pragma once

#include <stddef.h>
#include <vcruntime_exception.h>

namespace std {
// The explicit default constructor keeps {} from converting implicitly to nothrow_t, so an empty
// brace list cannot select a nothrow overload.
struct nothrow_t {
  explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;
#ifdef __cpp_aligned_new
// A scoped enum over size_t with no enumerators: an alignment must be converted explicitly, so the
// aligned overloads never compete with those that take only a size.
enum class align_val_t : size_t {};
#endif
typedef void(__cdecl* new_handler)();
}  // namespace std

[[nodiscard]] void* __cdecl operator new(size_t size);
// The nothrow forms are noexcept and report failure by returning null, which callers must test;
// the plain forms report it by throwing.
[[nodiscard]] void* __cdecl operator new(size_t size, const std::nothrow_t&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t size);
[[nodiscard]] void* __cdecl operator new[](size_t size, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* memory) noexcept;
void __cdecl operator delete(void* memory, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* memory) noexcept;
void __cdecl operator delete[](void* memory, const std::nothrow_t&) noexcept;
// The sized forms receive the size that was passed to the matching new.
void __cdecl operator delete(void* memory, size_t size) noexcept;
void __cdecl operator delete[](void* memory, size_t size) noexcept;
#ifdef __cpp_aligned_new
[[nodiscard]] void* __cdecl operator new(size_t size, std::align_val_t alignment);
[[nodiscard]] void* __cdecl operator new(size_t size, std::align_val_t alignment,
                                         const std::nothrow_t&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t size, std::align_val_t alignment);
[[nodiscard]] void* __cdecl operator new[](size_t size, std::align_val_t alignment,
                                           const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* memory, std::align_val_t alignment) noexcept;
void __cdecl operator delete(void* memory, std::align_val_t alignment,
                             const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* memory, std::align_val_t alignment) noexcept;
void __cdecl operator delete[](void* memory, std::align_val_t alignment,
                               const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* memory, size_t size, std::align_val_t alignment) noexcept;
void __cdecl operator delete[](void* memory, size_t size, std::align_val_t alignment) noexcept;
#endif

// Placement new allocates nothing: it returns where unchanged and ignores the size; inline, so
// each file that includes this has the definition.
[[nodiscard]] inline void* __cdecl operator new(size_t, void* where) noexcept { return where; }
[[nodiscard]] inline void* __cdecl operator new[](size_t, void* where) noexcept { return where; }
// Called only when a constructor run by placement new throws; with nothing allocated there is
// nothing to free.
inline void __cdecl operator delete(void*, void*) noexcept {}
inline void __cdecl operator delete[](void*, void*) noexcept {}
