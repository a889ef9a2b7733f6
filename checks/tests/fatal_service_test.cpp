// An unusable cargo service library: one log line, the library released, the process ended.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/module_under_test.h"
#include "tests/platform/abort_status.h"

// Decoy entry points in the test program itself: a lookup that strays outside the service
// library, as dlsym with a null handle would, finds these and registers instead of failing.
namespace Ostrel {
class CustomCargo;
}

extern "C" void AddCustomCargo(Ostrel::CustomCargo* cargo) {
  standin::Record("", "decoy AddCustomCargo(" + standin::FormatPointer(cargo) + ")");
}
extern "C" void DeleteCustomCargo(Ostrel::CustomCargo* cargo) {
  standin::Record("", "decoy DeleteCustomCargo(" + standin::FormatPointer(cargo) + ")");
}

namespace {

constexpr char REPORT_FILE[] = "fatal_report.txt";
const std::string FATAL_LINE = "Ostrel Fatal Error: Couldn't load the custom cargo API";

// Runs in the child as abort raises its signal: the host's journal of events goes into the report
// file, then the abort goes on. Caught at the signal rather than at terminate because the module
// may carry its own copy of the C++ runtime (on Windows it links it in), whose terminate handler
// this program cannot set; the C runtime and its signal handlers are one for the whole process.
// Not safe for signals in general, but this one is raised by the child's own call to abort.
extern "C" void ReportOnAbort(int) {
  if (std::FILE* report = std::fopen(REPORT_FILE, "w")) {
    for (const standin::Call& call : standin::Journal()) {
      if (call.vessel.empty()) std::fprintf(report, "%s\n", call.text.c_str());
    }
    std::fclose(report);
  }
}

void CreateVesselWithService(const std::string& fixture) {
  std::signal(SIGABRT, ReportOnAbort);
  ModuleUnderTest module(ServiceFixture(fixture.c_str()));
  module.Create("Tarrock1");
  std::fprintf(stderr, "the module returned a vessel\n");
  std::exit(0);
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Case {
  const char* fixture;
  const char* events;  // what the host saw before the process ended
};

const Case CASES[] = {
    {"NoLibrary", "oapiWriteLog(Ostrel Fatal Error: Couldn't load the custom cargo API)\n"},
    {"NoAddCustomCargo",
     "CustomCargo.dll loaded\nCustomCargo.dll unloaded\n"
     "oapiWriteLog(Ostrel Fatal Error: Couldn't load the custom cargo API)\n"},
    {"NoDeleteCustomCargo",
     "CustomCargo.dll loaded\nCustomCargo.dll unloaded\n"
     "oapiWriteLog(Ostrel Fatal Error: Couldn't load the custom cargo API)\n"},
};

TEST(FatalService, UnusableLibraryLogsOnceReleasesItAndEndsTheProcess) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fixture);
    const std::filesystem::path folder = ServiceFixture(c.fixture);
    std::filesystem::remove(folder / REPORT_FILE);
    std::filesystem::remove(folder / standin::HOST_LOG_FILE);

    EXPECT_EXIT(CreateVesselWithService(c.fixture), EndedByAbort, "");

    EXPECT_EQ(Contents(folder / standin::HOST_LOG_FILE), FATAL_LINE + "\n");
    EXPECT_EQ(Contents(folder / REPORT_FILE), c.events);
    std::filesystem::remove(folder / REPORT_FILE);
    std::filesystem::remove(folder / standin::HOST_LOG_FILE);
  }
}

}  // namespace
