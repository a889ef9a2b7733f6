// simhost: a headless host that runs a vessel module's vessels on a small physical world.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "simhost/program.h"

namespace {

bool Closed(int descriptor) { return fcntl(descriptor, F_GETFD) == -1; }

}  // namespace

int main(int argc, char** argv) {
  // A closed standard stream's descriptor would go to the first file opened, and the report or
  // the messages into an output. Without stdout there is no report to run for; a closed stdin or
  // stderr is held by /dev/null, where stderr's lines go rather than into a file.
  if (Closed(STDOUT_FILENO)) {
    std::fprintf(stderr, "simhost: cannot write the report: stdout is closed\n");
    return simhost::USAGE_FAILURE;
  }
  for (const int descriptor : {STDIN_FILENO, STDERR_FILENO}) {
    const int flags = descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY;
    if (Closed(descriptor) && open("/dev/null", flags) != descriptor) {
      return simhost::USAGE_FAILURE;
    }
  }
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv[0]);
  return simhost::RunProgram(args, self.parent_path());
}
