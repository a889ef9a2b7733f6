// simhost with fleets of Tarrocks of the real module: vessel-steps per second, and the module's
// clbkPostStep beside the host's physics for the same vessels, in each phase of the road. In
// flight the fleet runs at 250, 1,000, 2,500 and 10,000 vessels: the time per vessel-step at
// 10,000 is to be at most 1.5 times that at 250 (read vessel_step_ns off one run), with at least
// a million vessel-steps a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "simhost/cargo_view.h"
#include "simhost/created_vessels.h"
#include "simhost/module_file.h"
#include "simhost/setup/scenario.h"
#include "simhost/world.h"
#include "standin_host/host.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t VESSELS = 1000;  // unless the benchmark's argument says otherwise

// The module loaded in the host root and a world of its vessels, released as the group says and
// created as simhost creates them.
class Fleet {
 public:
  explicit Fleet(simhost::VesselGroup group, std::size_t vessels = VESSELS)
      : module((std::filesystem::current_path(TARROCK_HOST_ROOT), simhost::ModulePath("Tarrock"))),
        world(simhost::PlanetOf(simhost::RunSettings{}), simhost::RunSettings{}.step),
        created(module) {
    standin::Reset();
    standin::SetJournalEnabled(false);
    group.count = static_cast<int>(vessels);
    if (const std::string problem = created.Create({{}, {group}, "", {}}, world);
        !problem.empty()) {
      throw std::runtime_error(problem);
    }
  }
  ~Fleet() {
    created.DeleteAll();
    standin::Reset();
  }
  Fleet(const Fleet&) = delete;
  Fleet& operator=(const Fleet&) = delete;

  simhost::VesselModule module;
  simhost::World world;
  simhost::CreatedVessels created;
};

// One world step per iteration, its parts timed apart: the host's physics (with the pre-step
// callbacks, which the module leaves at the host's default) and the module's post-steps.
void StepTheFleet(benchmark::State& state, Fleet& fleet) {
  simhost::World& world = fleet.world;
  const std::size_t vessels = world.Vessels().size();
  Clock::duration physics{}, postSteps{};
  for (auto _ : state) {
    const auto start = Clock::now();
    world.BeginStep();
    for (std::size_t i = 0; i < vessels; ++i) world.PreStep(i);
    for (std::size_t i = 0; i < vessels; ++i) world.Advance(i);
    const auto middle = Clock::now();
    for (std::size_t i = 0; i < vessels; ++i) world.PostStep(i);
    world.EndStep();
    const auto end = Clock::now();
    physics += middle - start;
    postSteps += end - middle;
  }
  const double vesselSteps = static_cast<double>(state.iterations() * vessels);
  const auto ns = [](Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
  };
  state.SetItemsProcessed(static_cast<std::int64_t>(vesselSteps));
  state.counters["physics_ns"] = ns(physics) / vesselSteps;
  state.counters["poststep_ns"] = ns(postSteps) / vesselSteps;
  state.counters["poststep_share"] = ns(postSteps) / ns(physics + postSteps);
  state.counters["vessel_step_ns"] = ns(physics + postSteps) / vesselSteps;
}

// In flight: one host query per post-step; the physics finds no point on the ground.
void BM_Falling(benchmark::State& state) {
  simhost::VesselGroup group;
  group.height = 10000.0;
  Fleet fleet(group, static_cast<std::size_t>(state.range(0)));
  StepTheFleet(state, fleet);
}

// The cargo service's view of the whole fleet, as simhost reports it: a lookup per cargo and one
// free name, which asks the host for N + 1 names. The time per cargo stays flat.
void BM_CargoView(benchmark::State& state) {
  const auto vessels = static_cast<std::size_t>(state.range(0));
  Fleet fleet(simhost::VesselGroup{}, vessels);
  for (auto _ : state) {
    benchmark::DoNotOptimize(simhost::ReadCargoService(fleet.world.Vessels(), "Tarrock"));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * vessels));
}

// Released upright and still, standing on its feet.
simhost::VesselGroup StandingStill() {
  simhost::VesselGroup group;
  group.height = 1.24572;
  group.pitch = group.bank = 0.0;
  group.velocity.setZero();
  group.spin.setZero();
  return group;
}

// Resting on the feet but held off landing by thrust: all four queries; three contacts each.
void BM_OnTheGroundUnderThrust(benchmark::State& state) {
  simhost::VesselGroup group = StandingStill();
  group.fire.push_back({THGROUP_ATT_UP, 0.0, 1e9, 1.0});
  Fleet fleet(group);
  for (int i = 0; i < 200; ++i) fleet.world.Step();  // settled
  StepTheFleet(state, fleet);
}

// Held landed: two queries; the host holds the body still.
void BM_Landed(benchmark::State& state) {
  Fleet fleet(StandingStill());
  fleet.world.Step();
  if (!fleet.world.AllLanded()) state.SkipWithError("the fleet did not land");
  StepTheFleet(state, fleet);
}

// The default road, release to landing, over and over: each iteration is one whole road.
void BM_DefaultRoad(benchmark::State& state) {
  const simhost::RunSettings run;
  std::int64_t vesselSteps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto fleet = std::make_unique<Fleet>(simhost::VesselGroup{});
    state.ResumeTiming();
    while (!fleet->world.AllSettled() && fleet->world.Time() < run.duration) {
      fleet->world.Step();
    }
    vesselSteps += static_cast<std::int64_t>(fleet->world.Steps() * VESSELS);
    state.PauseTiming();
    fleet.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(vesselSteps);
}

}  // namespace

BENCHMARK(BM_Falling)->Arg(250)->Arg(1000)->Arg(2500)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CargoView)->Arg(250)->Arg(1000)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnTheGroundUnderThrust)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Landed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultRoad)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
