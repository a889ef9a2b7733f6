// A FIFO, the file that a reader waits on until someone writes.
#pragma once

#include <filesystem>

// Makes one at that path; false when it cannot be made, as on Windows, which has none.
bool MakeFifo(const std::filesystem::path& path);
