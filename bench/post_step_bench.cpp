// clbkPostStep on its three paths beside the bare host queries each path makes, and the heap
// allocations of the landing path (there must be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "standin_host/host.h"
#include "vessel/tarrock.h"

namespace {
std::atomic<long> allocations{0};
}

// Every allocation of the process is counted, the host's included.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC takes the free in a replacement operator delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
  const long before = allocations.load();
  for (auto _ : state) {
    v.tarrock->clbkPostStep(1.0, 0.02, 51000.0);
    if (path == LANDING) Answer(*v.host, path);
  }
  state.counters["allocations_per_call"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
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
