// A unique file made by CreateFileW, which refuses a name that is taken; the file gets the
// permissions its folder hands down, as any new file there does.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <random>
#include <system_error>

#include "simhost/platform/temporary_file.h"

namespace simhost {

std::variant<std::filesystem::path, std::string> CreateUniqueFile(
    const std::filesystem::path& folder, const std::filesystem::path& prefix) {
  static constexpr char LETTERS[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof LETTERS - 2);
  DWORD problem = ERROR_FILE_EXISTS;
  // As many tries as mkstemp makes before it gives up.
  for (int attempt = 0; attempt < 238328 && problem == ERROR_FILE_EXISTS; ++attempt) {
    std::wstring name = prefix.native();
    for (int i = 0; i < 6; ++i) name += static_cast<wchar_t>(LETTERS[letter(random)]);
    const std::filesystem::path path = folder / name;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
      return path;
    }
    problem = ::GetLastError();
  }
  return std::system_category().message(static_cast<int>(problem));
}

// A new file takes the access rules its folder hands down, as any file made there does; a
// read-only file is refused before it would be replaced.
std::string TakeRightsOf(const std::filesystem::path&, const std::filesystem::path&) { return {}; }

// Windows has no append-only files; a read-only one is refused when it is opened to append.
std::string ReplacementProblem(const std::filesystem::path&) { return {}; }

}  // namespace simhost
