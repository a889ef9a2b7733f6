// Windows keeps owners as security identifiers in access rules, not as numbers, and has neither
// POSIX access control lists nor extended attributes.
#include "tests/platform/file_owner.h"

FileOwner OwnerOf(const std::filesystem::path&) { return {}; }

bool GiveTo(const std::filesystem::path&, FileOwner) { return false; }

bool WritesPastPermissions() { return false; }

std::string AccessListOf(const std::filesystem::path&) { return {}; }

bool SetAccessList(const std::filesystem::path&, const std::string&) { return false; }

std::string AttributeOf(const std::filesystem::path&, const std::string&) { return {}; }

bool SetAttribute(const std::filesystem::path&, const std::string&, const std::string&) {
  return false;
}

bool SetFileLock(const std::filesystem::path&, FileLock) { return false; }
