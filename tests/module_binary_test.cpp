// The module file as the host meets it: its name, its exports, and no code run on loading.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "built_paths.h"

namespace {

// The symbol names nm lists for the module with the given options.
std::set<std::string> Symbols(const std::string& options) {
  const std::string command = std::string(NM_PROGRAM) + " " + options + " " + MODULE_PATH;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) ADD_FAILURE() << "cannot run " << command;
  std::set<std::string> names;
  char line[1024];
  while (pipe && std::fgets(line, sizeof line, pipe.get())) {
    std::istringstream fields(line);
    std::string field, last;
    while (fields >> field) last = field;
    names.insert(last);
  }
  return names;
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
  // Static objects with destructors register them; function-local statics take guards.
  EXPECT_EQ(imports.count("__cxa_atexit"), 0u);
  EXPECT_EQ(imports.count("__cxa_guard_acquire"), 0u);
}

}  // namespace
