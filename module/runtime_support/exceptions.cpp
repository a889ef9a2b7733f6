// The standard exception classes that libc++'s headers declare for the Microsoft ABI and that its
// compiled library, absent here, would define.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "runtime_support/c_names.h"

namespace {

// The message of a logic_error or runtime_error: one counted copy that the copies share, since
// copying an exception must not fail.
struct CountedMessage {
  long count;
  char text[1];
};

CountedMessage* HeaderOf(const char* text) {
  return reinterpret_cast<CountedMessage*>(const_cast<char*>(text) -
                                           offsetof(CountedMessage, text));
}

}  // namespace

_LIBCPP_BEGIN_NAMESPACE_STD

// The shared message that logic_error and runtime_error hold.
__libcpp_refstring::__libcpp_refstring(const char* text) {
  const std::size_t length = std::strlen(text);
  auto* message = static_cast<CountedMessage*>(std::malloc(sizeof(CountedMessage) + length));
  if (message == nullptr) throw std::bad_alloc();
  message->count = 1;
  std::memcpy(message->text, text, length + 1);
  __imp_ = message->text;
}
__libcpp_refstring::__libcpp_refstring(const __libcpp_refstring& other) noexcept
    : __imp_(other.__imp_) {
  ++HeaderOf(__imp_)->count;
}
__libcpp_refstring& __libcpp_refstring::operator=(const __libcpp_refstring& other) noexcept {
  ++HeaderOf(other.__imp_)->count;
  this->~__libcpp_refstring();
  __imp_ = other.__imp_;
  return *this;
}
__libcpp_refstring::~__libcpp_refstring() {
  if (--HeaderOf(__imp_)->count == 0) std::free(HeaderOf(__imp_));
}

_LIBCPP_END_NAMESPACE_STD

namespace std {

// The root of the exception classes.
exception::~exception() noexcept {}
const char* exception::what() const noexcept { return "std::exception"; }

// Thrown by a failed allocation.
bad_alloc::bad_alloc() noexcept {}
bad_alloc::~bad_alloc() noexcept {}
const char* bad_alloc::what() const noexcept { return "std::bad_alloc"; }

// Thrown by new[] with a negative or too large count.
bad_array_new_length::bad_array_new_length() noexcept {}
bad_array_new_length::~bad_array_new_length() noexcept {}
const char* bad_array_new_length::what() const noexcept { return "bad_array_new_length"; }

// Thrown by the strings and containers on a bad argument or size.
logic_error::logic_error(const char* text) : __imp_(text) {}
logic_error::logic_error(const string& text) : __imp_(text.c_str()) {}
logic_error::logic_error(const logic_error& other) noexcept
    : exception(other), __imp_(other.__imp_) {}
logic_error& logic_error::operator=(const logic_error& other) noexcept {
  __imp_ = other.__imp_;
  return *this;
}
logic_error::~logic_error() noexcept {}
const char* logic_error::what() const noexcept { return __imp_.c_str(); }
length_error::~length_error() noexcept {}
out_of_range::~out_of_range() noexcept {}
invalid_argument::~invalid_argument() noexcept {}

// Thrown on errors that only show while running.
runtime_error::runtime_error(const char* text) : __imp_(text) {}
runtime_error::runtime_error(const string& text) : __imp_(text.c_str()) {}
runtime_error::runtime_error(const runtime_error& other) noexcept
    : exception(other), __imp_(other.__imp_) {}
runtime_error& runtime_error::operator=(const runtime_error& other) noexcept {
  __imp_ = other.__imp_;
  return *this;
}
runtime_error::~runtime_error() noexcept {}
const char* runtime_error::what() const noexcept { return __imp_.c_str(); }

}  // namespace std

// The C runtime's terminate, which calls the terminate handler and then abort.
extern "C"
    [[noreturn]] void __cdecl tarrock_crt_terminate() __asm__(RUNTIME_SUPPORT_C_NAME(terminate));

// std::terminate: the C runtime's own, so that a handler set there is the one that runs.
[[noreturn]] void std::terminate() noexcept { tarrock_crt_terminate(); }
