// simhost: a headless host that runs a vessel module's vessels on a small physical world.
#include <filesystem>
#include <string_view>
#include <vector>

#include "simhost/program.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv[0]);
  return simhost::RunProgram(args, self.parent_path());
}
