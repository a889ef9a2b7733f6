// What libc++'s headers declare of the standard exceptions on Microsoft's runtime and its compiled
// library, absent here, would define. The classes themselves are Microsoft's layout, inline in
// runtime_support/include/vcruntime_exception.h.
#include <cstddef>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "runtime_support/c_names.h"

// Every standard exception that can leave the module has Microsoft's layout and nothing more: the
// table pointer, the message and its ownership flag (12 bytes on x86, 24 on x86-64).
constexpr std::size_t MICROSOFT_EXCEPTION_SIZE = 3 * sizeof(void*);
static_assert(sizeof(std::exception) == MICROSOFT_EXCEPTION_SIZE);
static_assert(sizeof(std::bad_alloc) == MICROSOFT_EXCEPTION_SIZE);
static_assert(sizeof(std::bad_array_new_length) == MICROSOFT_EXCEPTION_SIZE);
static_assert(sizeof(std::logic_error) == MICROSOFT_EXCEPTION_SIZE);
static_assert(sizeof(std::length_error) == MICROSOFT_EXCEPTION_SIZE);
static_assert(sizeof(std::out_of_range) == MICROSOFT_EXCEPTION_SIZE);
static_assert(sizeof(std::runtime_error) == MICROSOFT_EXCEPTION_SIZE);

// The string constructors, which keep a copy of the message as every exception does.
std::logic_error::logic_error(const std::string& message) : exception(message.c_str()) {}
std::runtime_error::runtime_error(const std::string& message) : exception(message.c_str()) {}

// The C runtime's terminate, which calls the terminate handler and then abort.
extern "C"
    [[noreturn]] void __cdecl tarrock_crt_terminate() __asm__(RUNTIME_SUPPORT_C_NAME(terminate));

// std::terminate: the C runtime's own, so that a handler set there is the one that runs.
[[noreturn]] void std::terminate() noexcept { tarrock_crt_terminate(); }
