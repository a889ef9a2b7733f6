// Running a command for its output.
#include "tests/command_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

std::vector<std::string> CommandLines(const std::string& command) {
  // pclose is the deleter, so the pipe is closed on every return.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::vector<std::string> lines;
  std::string line;
  // Reads byte by byte. Empty lines between newlines are kept.
  for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  // Keeps a last line that has no trailing newline.
  if (!line.empty()) lines.push_back(line);
  return lines;
}
