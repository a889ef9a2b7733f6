// A FIFO by mkfifo.
#include <sys/stat.h>

#include "tests/platform/fifo.h"

bool MakeFifo(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }
