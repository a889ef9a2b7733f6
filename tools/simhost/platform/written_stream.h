// Where an output's bytes go: a file opened by its path, or a descriptor the process already
// holds open, named by a path such as /dev/stdout.
#pragma once

#include <cstdio>
#include <filesystem>

namespace simhost {

// A path that names an open descriptor through the system's links to them: /dev/stdout,
// /dev/fd/N, /proc/self/fd/N, /proc/PID/fd/N, and any link that leads to one of those.
struct NamedDescriptor {
  bool named = false;
  int own = -1;  // this process's descriptor; -1 for another process's
};

NamedDescriptor DescriptorNamed(const std::filesystem::path& path);

// A path that names this process's descriptor; empty where the system has none.
std::filesystem::path PathOfDescriptor(int descriptor);

// The file at that path, emptied or made, as the shell's > does; null, with errno, when it cannot
// be opened.
std::FILE* OpenToWrite(const std::filesystem::path& path);

// The file at that path, opened to append and left as it is: another process's descriptor, whose
// offset cannot be shared.
std::FILE* OpenToAppend(const std::filesystem::path& path);

// A stream through a copy of this process's descriptor, which shares its offset: what goes through
// it follows what the descriptor wrote before, in the same file, and replaces nothing. Null, with
// errno, when the descriptor is not open.
std::FILE* WriteThrough(int descriptor);

}  // namespace simhost
