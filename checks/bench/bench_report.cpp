// bench-report: runs each benchmark program once, with repetitions, and prints one table of every
// path beside its floor, their ratio and the goal. It reports and never fails on a ratio: times on
// a shared machine are noisy. It fails only when a program fails or a row is missing.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "bench/bench_programs.h"

namespace {

using Json = nlohmann::json;

// A benchmark's medians over the repetitions, by its run name ("BM_PostStep/path:0").
using Medians = std::map<std::string, Json>;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs one program with JSON output on its standard output; nothing when it fails.
std::optional<Medians> Run(const std::string& program, const std::string& filter, int repetitions) {
  const std::string command = Quoted(program) + " --benchmark_format=json" +
                              " --benchmark_repetitions=" + std::to_string(repetitions) +
                              " --benchmark_report_aggregates_only=true" +
                              // A path's repetitions and its floor's take turns, so that a load
                              // that comes and goes on the machine weighs on both alike.
                              " --benchmark_enable_random_interleaving=true" +
                              " --benchmark_filter=" + Quoted(filter);
  std::fprintf(stderr, "bench-report: %s\n", command.c_str());
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
    text.append(buffer, n);
  if (pclose(output) != 0) return std::nullopt;
  // A counter that is 0 in every run has no coefficient of variation: Google Benchmark writes
  // NaN there, which JSON has no word for.
  static const std::regex notANumber(R"(:\s*-?(NaN|nan|Infinity|inf)\b)");
  const Json report = Json::parse(std::regex_replace(text, notANumber, ": null"), nullptr, false);
  if (report.is_discarded()) return std::nullopt;
  Medians medians;
  for (const Json& entry : report.value("benchmarks", Json::array())) {
    // One repetition has no aggregates: its one run is its median.
    const bool median = repetitions == 1 ? !entry.contains("aggregate_name")
                                         : entry.value("aggregate_name", "") == "median";
    if (median) medians[entry["run_name"]] = entry;
  }
  return medians;
}

// CPU time rather than wall time: it leaves out the time other programs on the machine take.
std::optional<double> Nanoseconds(const Medians& medians, const std::string& run) {
  const auto found = medians.find(run);
  if (found == medians.end()) return std::nullopt;
  static const std::map<std::string, double> perUnit = {
      {"ns", 1.0}, {"us", 1e3}, {"ms", 1e6}, {"s", 1e9}};
  return found->second.at("cpu_time").get<double>() *
         perUnit.at(found->second.at("time_unit").get<std::string>());
}

std::optional<double> Counter(const Medians& medians, const std::string& run,
                              const std::string& counter) {
  const auto found = medians.find(run);
  if (found == medians.end() || !found->second.contains(counter)) return std::nullopt;
  return found->second.at(counter).get<double>();
}

struct Row {
  std::string path;
  std::optional<double> value;
  std::string floor;
  std::optional<double> floorValue;
  const char* unit;
  double goal;  // the largest ratio that meets it; 0: no goal, the ratio is for reading
  const char* goalText;
};

std::string Shown(std::optional<double> value, std::string unit) {
  if (!value) return "missing";
  double shown = *value;
  if (unit == "ns" && shown >= 1e4) {
    shown /= 1e3;
    unit = "µs";
  }
  char text[64];
  std::snprintf(text, sizeof text, shown < 100 ? "%.2f %s" : "%.0f %s", shown, unit.c_str());
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Runs every benchmark once, with repetitions, and prints each path beside its floor"};
  int repetitions = 5;
  app.add_option("--repetitions", repetitions, "runs of each benchmark; the table shows medians")
      ->check(CLI::Range(1, 100));
  CLI11_PARSE(app, argc, argv);

  struct Program {
    const char* name;
    const char* path;
    const char* filter;
  };
  // Only what the table shows: simhost's fleets in flight, the name search against a hash host.
  const Program programs[] = {
      {"post_step", POST_STEP_BENCH, "."},
      {"vessel_lifecycle", VESSEL_LIFECYCLE_BENCH, "."},
      {"ground_orientation", GROUND_ORIENTATION_BENCH, "."},
      {"unique_vessel_name", UNIQUE_VESSEL_NAME_BENCH, "/hash/"},
      {"simhost", SIMHOST_BENCH, "BM_Falling/"},
  };
  std::map<std::string, Medians> results;
  bool failed = false;
  for (const Program& program : programs) {
    if (std::optional<Medians> medians = Run(program.path, program.filter, repetitions)) {
      results[program.name] = std::move(*medians);
    } else {
      std::fprintf(stderr, "bench-report: %s failed or wrote no report it could read\n",
                   program.path);
      failed = true;
    }
  }

  const Medians& postStep = results["post_step"];
  const Medians& lifecycle = results["vessel_lifecycle"];
  const Medians& orientation = results["ground_orientation"];
  const Medians& names = results["unique_vessel_name"];
  const Medians& simhost = results["simhost"];
  std::vector<Row> rows;
  const char* paths[] = {"airborne", "held landed", "landing"};
  for (int path = 0; path < 3; ++path) {
    const std::string arg = "/path:" + std::to_string(path);
    rows.push_back({std::string("clbkPostStep, ") + paths[path],
                    Nanoseconds(postStep, "BM_PostStep" + arg), "the host queries alone",
                    Nanoseconds(postStep, "BM_HostQueriesAlone" + arg), "ns", path < 2 ? 1.2 : 0,
                    path < 2 ? "≤ 1.2×" : "none"});
  }
  for (const char* alive : {"1", "10", "100", "1000"}) {
    const std::string arg = std::string("/alive:") + alive;
    rows.push_back({std::string("create/delete cycle, ") + alive + " alive",
                    Nanoseconds(lifecycle, "BM_VesselCycle" + arg), "its required calls",
                    Nanoseconds(lifecycle, "BM_CycleFloor" + arg), "ns", 1.2, "≤ 1.2×"});
  }
  rows.push_back({"SetGroundOrientation", Nanoseconds(orientation, "BM_SetGroundOrientation"),
                  "its trigonometric calls", Nanoseconds(orientation, "BM_TrigonometryAlone"), "ns",
                  0, "none"});
  // The least any search pays: each candidate written just before the host reads it.
  for (const char* k : {"10", "1000", "10000"}) {
    const std::string arg = std::string("/hash/k:") + k;
    rows.push_back({std::string("name search, ") + k + " taken",
                    Nanoseconds(names, "BM_UniqueVesselName" + arg),
                    "the host's lookups of names just written",
                    Nanoseconds(names, "BM_HostLookupsOfJustWrittenNames" + arg), "ns", 0, "none"});
  }
  for (const char* vessels : {"10", "100", "1000"}) {
    const std::string run =
        std::string("BM_HeapPerLiveVessel/vessels:") + vessels + "/iterations:3";
    rows.push_back({std::string("heap per live vessel, ") + vessels + " vessels",
                    Counter(lifecycle, run, "heap_bytes_per_vessel"), "the objects' sizes",
                    Counter(lifecycle, run, "object_bytes"), "B", 1.1,
                    "≤ 1.1× (blocks rounded up)"});
  }
  // One iteration is one step of the whole fleet.
  const auto perVesselStep = [&](int vessels) -> std::optional<double> {
    const std::optional<double> step =
        Nanoseconds(simhost, "BM_Falling/" + std::to_string(vessels));
    if (!step) return std::nullopt;
    return *step / vessels;
  };
  rows.push_back({"simhost per vessel-step, 10,000 vessels", perVesselStep(10000), "at 250 vessels",
                  perVesselStep(250), "ns", 1.5, "≤ 1.5×"});

  std::printf("| path | time | floor | floor's time | ratio | goal | |\n");
  std::printf("|---|---:|---|---:|---:|---|---|\n");
  for (const Row& row : rows) {
    std::string ratio = "missing";
    std::string verdict;
    if (row.value && row.floorValue && *row.floorValue > 0) {
      const double r = *row.value / *row.floorValue;
      char text[32];
      std::snprintf(text, sizeof text, "%.3f×", r);
      ratio = text;
      if (row.goal > 0) verdict = r <= row.goal ? "met" : "missed";
    } else {
      failed = true;
    }
    std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", row.path.c_str(),
                Shown(row.value, row.unit).c_str(), row.floor.c_str(),
                Shown(row.floorValue, row.unit).c_str(), ratio.c_str(), row.goalText,
                verdict.c_str());
  }
  std::printf("\nMedians of %d repetitions, CPU time.\n", repetitions);
  return failed ? 1 : 0;
}
