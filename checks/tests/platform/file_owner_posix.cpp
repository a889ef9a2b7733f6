// Owners by stat and chown.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/file_owner.h"

FileOwner OwnerOf(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return {};
  return {static_cast<long>(status.st_uid), static_cast<long>(status.st_gid)};
}

bool GiveTo(const std::filesystem::path& file, FileOwner owner) {
  return chown(file.c_str(), static_cast<uid_t>(owner.user), static_cast<gid_t>(owner.group)) == 0;
}

bool WritesPastPermissions() { return geteuid() == 0; }
