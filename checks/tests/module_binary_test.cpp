// The module file as the host meets it: its name, its exports, and no code run on loading.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/built_paths.h"
#include "tests/command_output.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
constexpr bool SANITIZED = __has_feature(address_sanitizer);
#else
constexpr bool SANITIZED = false;
#endif

// The lines a command prints, split into words.
std::vector<std::vector<std::string>> Output(const std::string& command) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : CommandLines(command)) {
    std::istringstream fields(line);
    lines.emplace_back();
    for (std::string field; fields >> field;) lines.back().push_back(field);
  }
  return lines;
}

// The symbol names nm lists for the module with the given options.
std::set<std::string> Symbols(const std::string& options) {
  std::set<std::string> names;
  for (const auto& fields : Output(std::string(NM_PROGRAM) + " " + options + " " + MODULE_PATH)) {
    if (!fields.empty()) names.insert(fields.back());
  }
  return names;
}

// The sizes of a library's tables of functions run on loading and unloading.
std::map<std::string, std::string> StartUpTables(const char* library) {
  std::map<std::string, std::string> sizes;
  for (const auto& fields : Output(std::string(OBJDUMP_PROGRAM) + " -h " + library)) {
    if (fields.size() > 2 && (fields[1] == ".init_array" || fields[1] == ".fini_array" ||
                              fields[1] == ".ctors" || fields[1] == ".dtors")) {
      sizes[fields[1]] = fields[2];
    }
  }
  return sizes;
}

TEST(ModuleBinary, FileHasNoLibPrefix) {
  const std::string path = MODULE_PATH;
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "Tarrock.so");
}

TEST(ModuleBinary, ExportsExactlyTheTwoEntryPoints) {
  EXPECT_EQ(Symbols("-D --defined-only"), (std::set<std::string>{"ovcExit", "ovcInit"}));
}

TEST(ModuleBinary, LoadingAndUnloadingRunNoCodeOfTheModule) {
  for (const std::string& name : Symbols("--defined-only")) {
    EXPECT_EQ(name.find("_GLOBAL__sub_I"), std::string::npos) << "static initialiser " << name;
  }
  const std::set<std::string> imports = Symbols("-D --undefined-only");
  // Only what the toolchain puts in every library may run on loading: no static constructors,
  // no functions marked to run then. Sanitizers add start-up code of their own to each file.
  if (!SANITIZED) {
    EXPECT_EQ(StartUpTables(MODULE_PATH), StartUpTables(EMPTY_LIBRARY_PATH));
  }
  // Static objects with destructors register them; function-local statics take guards.
  EXPECT_EQ(imports.count("__cxa_atexit"), 0u);
  EXPECT_EQ(imports.count("__cxa_guard_acquire"), 0u);
}

}  // namespace
