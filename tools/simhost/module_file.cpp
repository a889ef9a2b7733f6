// What lies at the module's path, asked without throwing, whatever lies on the way to the file.
#include "simhost/module_file.h"

#include <filesystem>

#include "simhost/platform/path_text.h"

namespace simhost {

std::string ModuleFileProblem(const std::string& path) {
  std::error_code problem;
  const std::filesystem::file_status status = std::filesystem::status(PathOf(path), problem);
  if (status.type() == std::filesystem::file_type::not_found) {
    std::error_code ignored;
    return "no module at " + path + " in the host root " +
           TextOf(std::filesystem::current_path(ignored));
  }
  if (problem) return "cannot reach the module " + path + ": " + problem.message();
  if (!std::filesystem::is_regular_file(status))
    return "the module " + path + " is not a regular file";
  return "";
}

}  // namespace simhost
