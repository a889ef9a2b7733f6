// The lines a shell command prints, for tests that read the module file with binutils.
#pragma once

#include <string>
#include <vector>

// Each line without its newline; a command that cannot be started fails the test.
std::vector<std::string> CommandLines(const std::string& command);
