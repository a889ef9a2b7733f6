// A vessel's ovcInit + ovcExit through the real module while another vessel keeps the cargo service
// loaded, beside the floor of the calls a cycle must make; and the heap a live vessel holds, the
// module's alone: the stand-in host and service recycle the nodes of their records, so that once
// they have grown to a fleet's size a second fleet of that size allocates nothing of theirs. That
// rather than their bytes measured and taken off: a figure left after a subtraction hides a fault
// in either part, where the allocation tests now hold the module's figure exactly.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "allocations/allocation_counter.h"
#include "cargo/cargo_service_link.h"
#include "host_loader/vessel_module.h"
#include "standin_host/host.h"
#include "vessel/tarrock.h"

namespace {

// The module loaded from the host root, with the journal off and `alive` vessels created.
class LoadedModule {
 public:
  explicit LoadedModule(std::int64_t alive) {
    std::filesystem::current_path(TARROCK_HOST_ROOT);
    standin::Reset();
    standin::SetJournalEnabled(false);
    if (!module.Loaded()) std::abort();
    for (std::int64_t i = 0; i < alive; ++i) Create("Kept" + std::to_string(i));
  }
  ~LoadedModule() {
    for (VESSEL* vessel : vessels) module.ovcExit(vessel);
    standin::Reset();
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  void Create(const std::string& name) {
    vessels.push_back(module.ovcInit(standin::CreateVessel(name), 1));
  }

  OvcInitFunction ovcInit() const { return module.ovcInit; }
  OvcExitFunction ovcExit() const { return module.ovcExit; }

 private:
  standin::VesselModule module{std::string(TARROCK_HOST_ROOT) + "/" +
                               standin::ModulePath("Tarrock")};
  std::vector<VESSEL*> vessels;
};

// Range: how many vessels stay alive meanwhile, the first of which keeps the library loaded.
void BM_VesselCycle(benchmark::State& state) {
  LoadedModule module(state.range(0));
  const OBJHANDLE handle = standin::CreateVessel("Cycled");
  for (auto _ : state) {
    VESSEL* vessel = module.ovcInit()(handle, 1);
    benchmark::DoNotOptimize(vessel);
    module.ovcExit()(vessel);
  }
}

// The host's base of a vessel, alone: what the module's vessel is built on.
class HostBase final : public VESSEL4 {
 public:
  using VESSEL4::VESSEL4;
};

// What a cycle cannot do without, in the order the module makes the calls: the host base built,
// a reference to the loaded service library taken, its two entry points resolved, the cargo
// registered and unregistered, the reference released and the base gone. The cycle's time over
// this is what the module and the service add.
void BM_CycleFloor(benchmark::State& state) {
  using EntryPoint = void (*)(void*);
  LoadedModule module(state.range(0));
  const OBJHANDLE handle = standin::CreateVessel("Floor");
  for (auto _ : state) {
    auto* base = new HostBase(handle, 1);
    void* library = dlopen(Ostrel::CARGO_SERVICE_PATH, RTLD_NOW | RTLD_LOCAL);
    const auto add = reinterpret_cast<EntryPoint>(dlsym(library, "AddCustomCargo"));
    const auto remove = reinterpret_cast<EntryPoint>(dlsym(library, "DeleteCustomCargo"));
    add(base);
    remove(base);
    dlclose(library);
    delete base;
  }
}

// The bytes the allocator holds for `range` more live vessels, per vessel, beside the size of the
// two objects the module makes for each. A first round of as many vessels lets the library load
// and the stand-ins' records grow, so that the second round holds only the module's memory.
void BM_HeapPerLiveVessel(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  double bytesPerVessel = 0.0;
  for (auto _ : state) {
    LoadedModule module(1);
    std::vector<OBJHANDLE> handles;
    for (std::int64_t i = 0; i < count; ++i) {
      handles.push_back(standin::CreateVessel("Measured" + std::to_string(i)));
    }
    std::vector<VESSEL*> vessels;
    vessels.reserve(handles.size());
    for (int round = 0; round < 2; ++round) {
      const long before = allocations::LiveBytes();
      for (OBJHANDLE handle : handles) vessels.push_back(module.ovcInit()(handle, 1));
      bytesPerVessel =
          static_cast<double>(allocations::LiveBytes() - before) / static_cast<double>(count);
      for (VESSEL* vessel : vessels) module.ovcExit()(vessel);
      vessels.clear();
    }
  }
  state.counters["heap_bytes_per_vessel"] = bytesPerVessel;
  state.counters["object_bytes"] =
      static_cast<double>(sizeof(Tarrock) + sizeof(Ostrel::CargoServiceLink));
}

BENCHMARK(BM_VesselCycle)->ArgName("alive")->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_CycleFloor)->ArgName("alive")->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_HeapPerLiveVessel)->ArgName("vessels")->Arg(10)->Arg(100)->Arg(1000)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
