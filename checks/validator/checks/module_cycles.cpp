// Loading and unloading the module many times, with a whole vessel's life in each load.
#include <cmath>
#include <random>
#include <string>

#include "oracles/rest_rule.h"
#include "standin_host/host.h"
#include "validator/check.h"
#include "validator/loaded_module.h"
#include "validator/random_values.h"

namespace validator {

namespace {

long ServiceEvents(const char* event) {
  long count = 0;
  for (const standin::Call& call : standin::Journal()) count += call.text == event;
  return count;
}

// One cycle; empty when it held, else what went wrong.
std::string Cycle(CheckRun& run) {
  std::string modulePath;
  {
    LoadedModule module(run.settings.moduleName);
    modulePath = module.Path();
    const OBJHANDLE handle = standin::CreateVessel("Tarrock1");
    VESSEL* vessel = module.ovcInit(handle, 1);
    if (vessel == nullptr) return "ovcInit gave no vessel";
    if (!Mapped(SERVICE_PATH)) return "the cargo service is not loaded while a vessel lives";
    LoadedModule::Callbacks(vessel).clbkSetClassCaps(nullptr);

    // Each cycle's vessel lands: a ground speed from standing still to the rest speed itself. The
    // speeds around the rest speed are the rest-rule check's.
    oracles::PostStepCase landing{};
    landing.answers.groundContact = true;
    landing.answers.groundspeed = std::uniform_real_distribution<double>(
        0.0, std::nextafter(oracles::REST_SPEED, 1.0))(run.random);
    landing.status = RandomRecord(run.random);
    landing.fillsWholeStatus = true;
    const std::string failure =
        oracles::RunPostStep(LoadedModule::Callbacks(vessel), standin::VesselOf(handle), landing);
    if (!failure.empty()) return failure + ", with " + oracles::Describe(landing);
    if (!oracles::MustLand(landing.answers)) return "the cycle's vessel was not set to land";
    ++run.figures.landings;

    standin::ClearJournal();
    module.ovcExit(vessel);
    standin::DeleteVessel(handle);
    if (Mapped(SERVICE_PATH)) return "the cargo service is still loaded after the vessel went";
    if (ServiceEvents("CustomCargo.dll unloaded") != 1) {
      return "the cargo service's library was not unloaded exactly once";
    }
  }
  if (Mapped(modulePath)) return "the module is still loaded after its last reference went";
  return {};
}

}  // namespace

void RunModuleCycles(CheckRun& run) {
  for (long cycle = 1; cycle <= run.settings.cycles; ++cycle) {
    standin::Reset();
    const std::string failure = Cycle(run);
    standin::Reset();
    if (!failure.empty()) {
      run.Fail("cycle " + std::to_string(cycle), failure);
      return;
    }
    ++run.figures.cycles;
    ++run.figures.vessels;
  }
}

}  // namespace validator
