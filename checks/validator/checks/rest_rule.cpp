// The rest rule under random host answers, one post-step after another on one vessel.
#include "oracles/rest_rule.h"

#include <string>

#include "standin_host/host.h"
#include "validator/check.h"
#include "validator/loaded_module.h"
#include "validator/random_values.h"

namespace validator {

namespace {

// One post-step's host answers. About 85 % of steps are in ground contact, 30 % are thrusting, and
// 80 % fill the whole status record. The times and the thrust vector come from AwkwardDouble.
oracles::PostStepCase RandomStep(Random& random) {
  oracles::PostStepCase step{};
  step.answers.groundContact = Chance(random, 0.85);
  step.answers.flightStatus = FlightStatus(random);
  step.answers.groundspeed = GroundSpeed(random);
  step.answers.thrusting = Chance(random, 0.3);
  step.answers.thrustVector = {AwkwardDouble(random), AwkwardDouble(random), AwkwardDouble(random)};
  step.status = RandomRecord(random);
  step.fillsWholeStatus = Chance(random, 0.8);
  step.simt = AwkwardDouble(random);
  step.simdt = AwkwardDouble(random);
  step.mjd = AwkwardDouble(random);
  return step;
}

}  // namespace

// Runs every post-step on one vessel whose class caps are set once beforehand. A failure is
// recorded and the loop goes on, so every failing step is counted.
void RunRestRule(CheckRun& run) {
  standin::Reset();
  {
    LoadedModule module(run.settings.moduleName);
    const OBJHANDLE handle = standin::CreateVessel("Tarrock1");
    VESSEL* vessel = module.ovcInit(handle, 1);
    if (vessel == nullptr) {
      run.Fail("the vessel", "ovcInit gave no vessel");
      return;
    }
    VESSEL4& callbacks = LoadedModule::Callbacks(vessel);
    callbacks.clbkSetClassCaps(nullptr);
    standin::HostVessel& host = standin::VesselOf(handle);
    for (long index = 1; index <= run.settings.postSteps; ++index) {
      const oracles::PostStepCase step = RandomStep(run.random);
      const std::string failure = oracles::RunPostStep(callbacks, host, step);
      ++run.figures.postSteps;
      // Counts each step whose answers demand a landing, whether or not the module handled it.
      run.figures.landings += oracles::MustLand(step.answers);
      if (!failure.empty()) {
        run.Fail("post-step " + std::to_string(index),
                 failure + "; the host answered " + oracles::Describe(step));
      }
    }
    // The vessel is released and its host record deleted while the module is still loaded; the
    // module unloads at the end of the block.
    module.ovcExit(vessel);
    standin::DeleteVessel(handle);
  }
  standin::Reset();
}

}  // namespace validator
