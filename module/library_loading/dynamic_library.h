// Loading a shared library by path, resolving its entry points by name, releasing it.
#pragma once

// Windows' LoadLibraryA, GetProcAddress and FreeLibrary, or the same contract elsewhere. The names
// differ from the Windows ones because those are macros there.
namespace library_loading {

using LibraryHandle = void*;
using EntryPoint = void (*)();

// Takes one reference to the library at that path, relative to the working directory;
// null when it cannot be loaded.
LibraryHandle OpenLibrary(const char* path);

// The entry point exported under that name; null when it is missing or the handle is null.
// A null handle never falls back to a search of the whole process.
EntryPoint FindEntryPoint(LibraryHandle library, const char* name);

// Gives back one reference taken by OpenLibrary; a null handle is ignored.
void ReleaseLibrary(LibraryHandle library);

}  // namespace library_loading
