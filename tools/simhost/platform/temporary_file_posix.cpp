// A unique file through mkstemp, given the mode a file made by open would have, or the rights of
// the file it replaces: libacl copies the mode with the access control list, libattr the other
// extended attributes, as cp does.
#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "simhost/platform/temporary_file.h"

namespace simhost {

namespace {

// Read and write for all that the umask leaves; mkstemp gives the owner alone.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The libraries' first complaint, as one line.
struct Complaint : error_context {
  std::string text;

  Complaint() : error_context{Keep, nullptr, nullptr} {}

  static void Keep(error_context* context, const char* format, ...) {
    auto* self = static_cast<Complaint*>(context);
    if (!self->text.empty()) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    self->text = line;
  }
};

// The file's append-only and immutable attributes (chattr's +a and +i), by statx, which needs no
// right to read the file; 0 where the file system keeps none or cannot be asked.
std::uint64_t LockingAttributes(const std::filesystem::path& path) {
#ifdef __linux__
  struct statx status {};
  if (statx(AT_FDCWD, path.c_str(), 0, 0, &status) != 0) return 0;
  return status.stx_attributes & status.stx_attributes_mask &
         (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE);
#else
  (void)path;
  return 0;
#endif
}

}  // namespace

std::variant<std::filesystem::path, std::string> CreateUniqueFile(
    const std::filesystem::path& folder, const std::filesystem::path& prefix) {
  std::string pattern = (folder / prefix).native() + "XXXXXX";
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return std::string(std::strerror(errno));
  fchmod(descriptor, NewFileMode());
  close(descriptor);
  return std::filesystem::path(pattern);
}

std::string TakeRightsOf(const std::filesystem::path& replaced, const std::filesystem::path& file) {
  struct stat status {};
  if (stat(replaced.c_str(), &status) != 0) return {};
  // Any owner for root; for others their own, and a group they are in.
  const bool groupKept = chown(file.c_str(), status.st_uid, status.st_gid) == 0 ||
                         chown(file.c_str(), static_cast<uid_t>(-1), status.st_gid) == 0;
  // After the owner, whose change clears the set-user-ID and set-group-ID bits.
  Complaint complaint;
  if (perm_copy_file(replaced.c_str(), file.c_str(), &complaint) != 0) {
    return "cannot keep its access control list: " +
           (complaint.text.empty() ? std::string(std::strerror(errno)) : complaint.text);
  }
  // The group's rights were meant for that group, not for the one the new file has instead. With
  // an access control list the group's bits are its mask, and every entry but the owner's loses
  // its rights with them.
  mode_t mode = status.st_mode & 07777;
  if (!groupKept) mode &= static_cast<mode_t>(~070);
  chmod(file.c_str(), mode);
  // Those that stand for rights came with the list; libattr's own table names them.
  if (attr_copy_file(replaced.c_str(), file.c_str(), attr_copy_check_permissions, &complaint) !=
      0) {
    return "cannot keep its extended attributes: " +
           (complaint.text.empty() ? std::string(std::strerror(errno)) : complaint.text);
  }
  return {};
}

std::string ReplacementProblem(const std::filesystem::path& target) {
#ifdef __linux__
  const std::uint64_t own = LockingAttributes(target);
  if (own & STATX_ATTR_IMMUTABLE) return "it is immutable, so it cannot be replaced";
  if (own & STATX_ATTR_APPEND) return "it is append-only, so it cannot be replaced";
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (LockingAttributes(folder) & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) {
    // Named, as the output may be a link into another folder.
    return "the folder it is written in, " + folder.string() +
           ", is append-only or immutable, where no file can be renamed into place";
  }
#else
  (void)target;
#endif
  return {};
}

}  // namespace simhost
