// Whether a shared library is mapped into this process, asked without loading it.
#pragma once

// path as the module loads it, relative to the working directory.
bool LibraryLoaded(const char* path);
