// Owners by stat and chown, access control lists by libacl, attributes by the xattr calls, inode
// flags by their ioctl.
#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include "tests/platform/file_owner.h"

// A failed stat gives the default owner, -1 for both, the same as a system that keeps no such
// numbers.
FileOwner OwnerOf(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return {};
  return {static_cast<long>(status.st_uid), static_cast<long>(status.st_gid)};
}

// A -1 field becomes the all-ones uid_t or gid_t, which chown takes as "leave this one unchanged",
// so a default FileOwner changes nothing.
bool GiveTo(const std::filesystem::path& file, FileOwner owner) {
  return chown(file.c_str(), static_cast<uid_t>(owner.user), static_cast<gid_t>(owner.group)) == 0;
}

bool WritesPastPermissions() { return geteuid() == 0; }

std::string AccessListOf(const std::filesystem::path& file) {
  const acl_t list = acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
  if (list == nullptr) return {};
  // With the newline separator and numeric ids, one entry comes per line; the extra newline closes
  // the text in the long form the header shows.
  char* text = acl_to_any_text(list, nullptr, '\n', TEXT_NUMERIC_IDS);
  std::string kept = text != nullptr ? std::string(text) + "\n" : std::string();
  // The text and the list are both freed with acl_free, whether or not the text was made.
  acl_free(text);
  acl_free(list);
  return kept;
}

bool SetAccessList(const std::filesystem::path& file, const std::string& text) {
  const acl_t list = acl_from_text(text.c_str());
  if (list == nullptr) return false;
  const bool set = acl_set_file(file.c_str(), ACL_TYPE_ACCESS, list) == 0;
  acl_free(list);
  return set;
}

std::string AttributeOf(const std::filesystem::path& file, const std::string& name) {
  char value[256];
  // A value longer than the 256-byte buffer makes getxattr fail, so it reads as empty, just like a
  // missing attribute or an empty value.
  const ssize_t size = getxattr(file.c_str(), name.c_str(), value, sizeof value);
  return size > 0 ? std::string(value, static_cast<std::size_t>(size)) : std::string();
}

bool SetAttribute(const std::filesystem::path& file, const std::string& name,
                  const std::string& value) {
  return setxattr(file.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

bool SetFileLock(const std::filesystem::path& path, FileLock lock) {
#ifdef __linux__
  // O_NONBLOCK keeps the open from waiting when the path is a FIFO; the flags can only be read and
  // set through an open descriptor.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  int flags = 0;
  bool set = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  if (set) {
    // Both bits are cleared first, so NONE removes either lock and one lock replaces the other;
    // every other inode flag is written back as it was read.
    flags &= ~(FS_APPEND_FL | FS_IMMUTABLE_FL);
    if (lock == FileLock::APPEND_ONLY) flags |= FS_APPEND_FL;
    if (lock == FileLock::IMMUTABLE) flags |= FS_IMMUTABLE_FL;
    set = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(descriptor);
  return set;
#else
  (void)path;
  (void)lock;
  return false;
#endif
}
