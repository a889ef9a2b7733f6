// Scenario files from any text: read through the TOML reader and the bounds the command line
// shares, and a scenario that passes run for a few steps with real Tarrocks. Input: the file's
// text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "simhost/created_vessels.h"
#include "simhost/setup/scenario.h"
#include "simhost/setup/scenario_file.h"
#include "simhost/world.h"
#include "standin_host/host.h"
#include "vessel/tarrock.h"

namespace {

using namespace simhost;

constexpr char NAME[] = "fuzzed.toml";
// A fleet of thousands is valid but would make each input slow; the first few show the same.
constexpr std::size_t MOST_VESSELS_RUN = 4;
constexpr int STEPS = 20;

[[noreturn]] void Fault(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "scenario file: %s\n--- the file ---\n%s\n---\n", what.c_str(),
               text.c_str());
  std::abort();
}

// Every number of an accepted scenario lies within the bounds the command line keeps.
void CheckBounds(const Scenario& s, const std::string& text) {
  for (const NumberField<RunSettings>& f : RUN_NUMBERS) {
    if (!f.range.Holds(s.run.*f.field)) Fault(std::string(f.name) + " out of its bounds", text);
  }
  if (s.groups.empty()) Fault("accepted without a vessel", text);
  for (const VesselGroup& g : s.groups) {
    for (const NumberField<VesselGroup>& f : VESSEL_NUMBERS) {
      if (!f.range.Holds(g.*f.field)) Fault(std::string(f.name) + " out of its bounds", text);
    }
    if (!VESSEL_COUNT.Holds(g.count)) Fault("count out of its bounds", text);
    if (!NameProblem(g.name).empty()) Fault("a name that is no name: " + g.name, text);
    for (const FireCommand& c : g.fire) {
      if (!FireTimesHold(c.start, c.end) || !FIRE_LEVEL.Holds(c.level)) {
        Fault("a fire command out of its bounds", text);
      }
    }
  }
}

// One vessel kept for the whole run holds the cargo service library loaded: the fuzzer counts the
// coverage of every library it saw, and one unloaded between inputs would leave it reading freed
// memory.
void KeepServiceLoaded() {
  static const Tarrock* const keeper = [] {
    standin::Reset();
    standin::SetJournalEnabled(false);
    return new Tarrock(standin::CreateVessel("Keeper"), 1);
  }();
  (void)keeper;
}

// A few steps of the first vessels, each a Tarrock as its module makes it, in a folder where the
// cargo service lies at its relative path.
void Run(const Scenario& s, const std::string& text) {
  const std::filesystem::path ownFolder = std::filesystem::current_path();
  std::filesystem::current_path(SERVICE_FIXTURE);
  KeepServiceLoaded();
  std::vector<OBJHANDLE> handles;
  {
    World world(PlanetOf(s.run), s.run.step);
    std::vector<std::unique_ptr<Tarrock>> vessels;
    bool held = true;  // as simhost refuses a planet that cannot hold a vessel
    for (const VesselGroup& g : s.groups) {
      for (std::size_t i = 0; i < static_cast<std::size_t>(g.count) && held; ++i) {
        if (vessels.size() == MOST_VESSELS_RUN) break;
        const OBJHANDLE handle = handles.emplace_back(standin::CreateVessel(g.NameOf(i)));
        Tarrock& vessel = *vessels.emplace_back(std::make_unique<Tarrock>(handle, 1));
        vessel.clbkSetClassCaps(nullptr);
        held = PlanetProblem(s.run.radius, standin::VesselOf(handle)).empty();
        if (held) world.Add(handle, &vessel, ReleaseOf(g, s.run.radius, i), g.fire);
      }
    }
    const std::size_t steps =
        held ? std::min<std::size_t>(STEPS, StepsWithin(s.run.duration, s.run.step)) : 0;
    for (std::size_t i = 0; i < steps; ++i) world.Step();
    for (const SimVessel& v : world.Vessels()) {
      if (!v.timeline.stopped && !v.body.Finite()) Fault(v.name + " left finite states", text);
    }
    if (world.Time() > s.run.duration * (1 + 1e-9)) Fault("a step past the duration", text);
  }
  for (OBJHANDLE handle : handles) standin::DeleteVessel(handle);
  std::filesystem::current_path(ownFolder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::variant<Scenario, std::string> read = ReadScenarioText(text, NAME);
  if (const std::string* problem = std::get_if<std::string>(&read)) {
    if (problem->empty() || problem->find('\n') != std::string::npos ||
        problem->rfind(NAME, 0) != 0) {
      Fault("a refusal that is not one line naming the file: " + *problem, text);
    }
    return 0;
  }
  const Scenario& scenario = std::get<Scenario>(read);
  CheckBounds(scenario, text);
  const std::string problem = ScenarioProblem(scenario);
  if (problem.find('\n') != std::string::npos) Fault("a problem of two lines: " + problem, text);
  if (problem.empty()) Run(scenario, text);
  return 0;
}
