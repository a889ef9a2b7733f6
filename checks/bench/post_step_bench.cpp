// clbkPostStep on its three paths beside the bare host queries each path makes, and the heap
// allocations of the landing path (there must be none).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "allocations/allocation_counter.h"
#include "standin_host/host.h"
#include "vessel/tarrock.h"

namespace {

// One Tarrock on a stand-in host with the journal off, in the host root where the cargo service
// library lies at its relative path.
struct Vessel {
  Vessel() {
    std::filesystem::current_path(TARROCK_HOST_ROOT);
    standin::Reset();
    standin::SetJournalEnabled(false);
    handle = standin::CreateVessel("Tarrock1");
    tarrock = new Tarrock(handle, 1);
    host = &standin::VesselOf(handle);
    host->appliedStates.reserve(1);
  }
  ~Vessel() {
    delete tarrock;
    standin::Reset();
  }
  OBJHANDLE handle;
  Tarrock* tarrock;
  standin::HostVessel* host;
};

// What the host answers on each path; the landing path is re-armed every iteration.
enum Path { AIRBORNE, HELD_LANDED, LANDING };

void Answer(standin::HostVessel& host, Path path) {
  host.answers = {path != AIRBORNE, path == HELD_LANDED ? 1u : 0u, 0.05, false, {}};
  host.appliedStates.clear();
}

void BM_PostStep(benchmark::State& state) {
  Vessel v;
  const Path path = static_cast<Path>(state.range(0));
  Answer(*v.host, path);
  const long before = allocations::Allocations();
  for (auto _ : state) {
    v.tarrock->clbkPostStep(1.0, 0.02, 51000.0);
    if (path == LANDING) Answer(*v.host, path);
  }
  state.counters["allocations_per_call"] =
      benchmark::Counter(static_cast<double>(allocations::Allocations() - before) /
                         static_cast<double>(state.iterations()));
}

// The same host queries, made directly, with nothing of the module's between them.
void BM_HostQueriesAlone(benchmark::State& state) {
  Vessel v;
  const Path path = static_cast<Path>(state.range(0));
  const VESSEL& host = *v.tarrock;
  Answer(*v.host, path);
  VESSELSTATUS2 status{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.GroundContact());
    if (path == AIRBORNE) continue;
    benchmark::DoNotOptimize(host.GetFlightStatus());
    if (path == HELD_LANDED) continue;
    benchmark::DoNotOptimize(host.GetGroundspeed());
    VECTOR3 thrust;
    benchmark::DoNotOptimize(host.GetThrustVector(thrust));
    status.version = 2;
    host.GetStatusEx(&status);
    host.DefSetStateEx(&status);
    Answer(*v.host, path);
  }
}

BENCHMARK(BM_PostStep)->ArgName("path")->DenseRange(AIRBORNE, LANDING);
BENCHMARK(BM_HostQueriesAlone)->ArgName("path")->DenseRange(AIRBORNE, LANDING);

}  // namespace

BENCHMARK_MAIN();
