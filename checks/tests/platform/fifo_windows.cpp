// Windows' named pipes live in a namespace of their own, never at a path of the file system.
#include "tests/platform/fifo.h"

bool MakeFifo(const std::filesystem::path&) { return false; }
