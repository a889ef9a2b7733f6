// An unusable cargo service library: one log line, the library released, the process ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "module_under_test.h"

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

// Runs in the child: whatever ends the process through terminate leaves the host's journal of
// events behind in the report file.
[[noreturn]] void ReportAndAbort() {
  if (std::FILE* report = std::fopen(REPORT_FILE, "w")) {
    for (const standin::Call& call : standin::Journal()) {
      if (call.vessel.empty()) std::fprintf(report, "%s\n", call.text.c_str());
    }
    std::fclose(report);
  }
  std::abort();
}

void CreateVesselWithService(const std::string& fixture) {
  std::set_terminate(ReportAndAbort);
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

    EXPECT_EXIT(CreateVesselWithService(c.fixture), testing::KilledBySignal(SIGABRT), "");

    EXPECT_EQ(Contents(folder / standin::HOST_LOG_FILE), FATAL_LINE + "\n");
    EXPECT_EQ(Contents(folder / REPORT_FILE), c.events);
    std::filesystem::remove(folder / REPORT_FILE);
    std::filesystem::remove(folder / standin::HOST_LOG_FILE);
  }
}

}  // namespace
