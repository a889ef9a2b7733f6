// MakeUniqueVesselName through k taken names beside the k + 1 bare host lookups of the same names
// (at rest, and just written), against two hosts: a hash set of names, as the stand-in looks them
// up, and a linear scan over the live vessels' names, as a host that keeps a list of vessels
// does. Also the module's heap allocations per candidate (there must be none beyond the call's
// own).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "allocations/allocation_counter.h"
#include "cargo/unique_vessel_name.h"
#include "host/oapi.h"

namespace {

// Longer than a string keeps without the heap, so that a fresh string per candidate would show.
constexpr char BASE[] = "Tarrock Cargo Module ";

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

// The live vessels' names, each on the heap of its own like a vessel's, in order of creation; and
// the same names in a hash set, looked up without a copy.
std::vector<std::string> liveNames;
std::unordered_set<std::string, NameHash, std::equal_to<>> hashedNames;

enum class Lookup { Hash, LinearScan };
Lookup lookup = Lookup::Hash;

void TakeFirst(std::int64_t k, Lookup kind) {
  lookup = kind;
  liveNames.clear();
  hashedNames.clear();
  for (std::int64_t counter = 1; counter <= k; ++counter) {
    liveNames.push_back(BASE + std::to_string(counter));
    hashedNames.insert(liveNames.back());
  }
}

bool Taken(const char* name) {
  if (lookup == Lookup::Hash) return hashedNames.find(std::string_view(name)) != hashedNames.end();
  for (const std::string& live : liveNames) {
    if (std::strcmp(live.c_str(), name) == 0) return true;
  }
  return false;
}

}  // namespace

// The benchmark's host: the search links to this lookup instead of the stand-in's, whose journal
// would make each lookup far dearer than the search around it.
OBJHANDLE oapiGetVesselByName(const char* name) {
  static int vessel;
  return Taken(name) ? &vessel : nullptr;
}

namespace {

void BM_UniqueVesselName(benchmark::State& state, Lookup kind) {
  const std::int64_t k = state.range(0);
  TakeFirst(k, kind);
  const long before = allocations::Allocations();
  for (auto _ : state) {
    char* name = Ostrel::UniqueVesselName(BASE, 1);
    benchmark::DoNotOptimize(name);
    std::free(name);
  }
  const double perCall = static_cast<double>(allocations::Allocations() - before) /
                         static_cast<double>(state.iterations());
  state.counters["allocations_per_call"] = perCall;
  state.counters["allocations_per_candidate"] = perCall / static_cast<double>(k + 1);
  state.counters["candidates"] = static_cast<double>(k + 1);
}

std::vector<std::string> SearchedNames(std::int64_t k) {
  std::vector<std::string> names;
  for (std::int64_t counter = 1; counter <= k + 1; ++counter) {
    names.push_back(BASE + std::to_string(counter));
  }
  return names;
}

// The same k + 1 lookups the search makes, of names made beforehand; like the search, each asks
// on only while the name before was taken.
void BM_HostLookupsAlone(benchmark::State& state, Lookup kind) {
  const std::int64_t k = state.range(0);
  TakeFirst(k, kind);
  const std::vector<std::string> names = SearchedNames(k);
  for (auto _ : state) {
    for (const std::string& name : names) {
      if (oapiGetVesselByName(name.c_str()) == nullptr) break;
    }
  }
}

// The same lookups, each of a name copied into one buffer just before: the least any search pays,
// which must write a candidate before the host reads it. Reading bytes just written costs the
// processor more than reading bytes at rest, when loads and stores differ in width.
void BM_HostLookupsOfJustWrittenNames(benchmark::State& state, Lookup kind) {
  const std::int64_t k = state.range(0);
  TakeFirst(k, kind);
  const std::vector<std::string> names = SearchedNames(k);
  char buffer[64];
  for (auto _ : state) {
    for (const std::string& name : names) {
      std::memcpy(buffer, name.c_str(), name.size() + 1);
      if (oapiGetVesselByName(buffer) == nullptr) break;
    }
  }
}

// k taken names, and as many live vessels.
void TakenNames(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("k")->Arg(10)->Arg(1000)->Arg(10000);
}

BENCHMARK_CAPTURE(BM_UniqueVesselName, hash, Lookup::Hash)->Apply(TakenNames);
BENCHMARK_CAPTURE(BM_HostLookupsAlone, hash, Lookup::Hash)->Apply(TakenNames);
BENCHMARK_CAPTURE(BM_HostLookupsOfJustWrittenNames, hash, Lookup::Hash)->Apply(TakenNames);
BENCHMARK_CAPTURE(BM_UniqueVesselName, linear_scan, Lookup::LinearScan)->Apply(TakenNames);
BENCHMARK_CAPTURE(BM_HostLookupsAlone, linear_scan, Lookup::LinearScan)->Apply(TakenNames);
BENCHMARK_CAPTURE(BM_HostLookupsOfJustWrittenNames, linear_scan, Lookup::LinearScan)
    ->Apply(TakenNames);

}  // namespace

BENCHMARK_MAIN();
