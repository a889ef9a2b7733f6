// The files mapped into the process as code: the program, its libraries, the module and whatever
// the module has loaded.
#pragma once

#include <filesystem>
#include <vector>

namespace simhost {

std::vector<std::filesystem::path> LoadedFilePaths();

}  // namespace simhost
