// Who owns a file and who else may use it, for the tests of outputs that keep their owner's
// rights.
#pragma once

#include <filesystem>
#include <string>

struct FileOwner {
  long user = -1, group = -1;  // -1 where the system keeps no such numbers
};

FileOwner OwnerOf(const std::filesystem::path& file);
// False where the process may not give the file to them, or the system has no such owners.
bool GiveTo(const std::filesystem::path& file, FileOwner owner);
// Whether the process may write any file whatever its mode, as root may.
bool WritesPastPermissions();

// A file's access control list in its long text form ("user::rw-\nuser:65534:---\n..."), set
// from that form; empty, or false, where the system or the file system keeps none.
std::string AccessListOf(const std::filesystem::path& file);
bool SetAccessList(const std::filesystem::path& file, const std::string& text);
// An extended attribute's value; empty, or false, where there is none.
std::string AttributeOf(const std::filesystem::path& file, const std::string& name);
bool SetAttribute(const std::filesystem::path& file, const std::string& name,
                  const std::string& value);
// Makes a file or folder append-only (chattr +a) or immutable (+i), or neither; false where the
// process or the file system cannot.
enum class FileLock { NONE, APPEND_ONLY, IMMUTABLE };
bool SetFileLock(const std::filesystem::path& path, FileLock lock);
