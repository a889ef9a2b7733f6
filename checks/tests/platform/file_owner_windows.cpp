// Windows keeps owners as security identifiers in access rules, not as numbers.
#include "tests/platform/file_owner.h"

FileOwner OwnerOf(const std::filesystem::path&) { return {}; }

bool GiveTo(const std::filesystem::path&, FileOwner) { return false; }

bool WritesPastPermissions() { return false; }
