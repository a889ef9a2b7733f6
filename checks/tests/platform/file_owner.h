// Who owns a file, for the tests of outputs that keep their owner's rights.
#pragma once

#include <filesystem>

struct FileOwner {
  long user = -1, group = -1;  // -1 where the system keeps no such numbers
};

FileOwner OwnerOf(const std::filesystem::path& file);
// False where the process may not give the file to them, or the system has no such owners.
bool GiveTo(const std::filesystem::path& file, FileOwner owner);
// Whether the process may write any file whatever its mode, as root may.
bool WritesPastPermissions();
