// Child processes through CreateProcessW, with the command line quoted as the C runtime splits
// it again, and WaitForSingleObject.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/platform/child_process.h"

namespace {

// The exit code of a killed child, as a shell shows one killed by SIGKILL; simhost's own are
// smaller.
constexpr UINT KILLED = 137;

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// One argument in quotes: backslashes are literal except before a quote, where each one and the
// quote are escaped by a backslash.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Inherited(const std::filesystem::path& file) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write the child's output");
  return handle;
}

}  // namespace

ChildProcess StartChild(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& out, const std::filesystem::path& err) {
  const std::wstring path = std::filesystem::absolute(Wide(program)).wstring();
  std::wstring commandLine = Quoted(path);
  for (const std::string& a : args) commandLine += L" " + Quoted(Wide(a));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = Inherited(out);
  startup.hStdError = Inherited(err);
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
  const DWORD startError = ::GetLastError();
  ::CloseHandle(startup.hStdOutput);
  ::CloseHandle(startup.hStdError);
  if (!started) {
    throw std::runtime_error("cannot start the child program (error " + std::to_string(startError) +
                             ")");
  }
  ::CloseHandle(process.hThread);
  return reinterpret_cast<ChildProcess>(process.hProcess);
}

ChildEnd WaitForChild(ChildProcess child) {
  const HANDLE process = reinterpret_cast<HANDLE>(child);
  // A run that hangs is ended instead of holding up the tests.
  if (::WaitForSingleObject(process, 120'000) == WAIT_TIMEOUT) {
    ::TerminateProcess(process, KILLED);
    ::WaitForSingleObject(process, INFINITE);
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  ::CloseHandle(process);
  ChildEnd end;
  end.status = static_cast<int>(code);
  end.raw = static_cast<int>(code);
  return end;
}

void KillChild(ChildProcess child) { ::TerminateProcess(reinterpret_cast<HANDLE>(child), KILLED); }

bool EndedByKill(const ChildEnd& end) { return end.status == static_cast<int>(KILLED); }

bool SignalChild(ChildProcess, int) { return false; }

int OwnProcessId() { return static_cast<int>(::GetCurrentProcessId()); }
