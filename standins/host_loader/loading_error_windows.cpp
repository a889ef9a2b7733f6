// The system's message for the thread's last error code.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "host_loader/loading_error.h"

namespace standin {

std::string LastLoadingError() {
  const DWORD code = ::GetLastError();
  if (code == 0) return {};
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  if (length == 0) return "error " + std::to_string(code);
  std::string reason(text, length);
  ::LocalFree(text);
  // The message may name the file as an insert, which nobody fills in here.
  if (const std::size_t insert = reason.find("%1"); insert != std::string::npos) {
    reason.replace(insert, 2, "the library");
  }
  // The message ends a line of its own; here it ends one of ours.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason + " (error " + std::to_string(code) + ")";
}

}  // namespace standin
