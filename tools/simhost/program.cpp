// The run: options, host root, module, vessels, steps, reports.
#include "simhost/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "simhost/cargo_view.h"
#include "simhost/created_vessels.h"
#include "simhost/module_exit_watch.h"
#include "simhost/module_file.h"
#include "simhost/outputs/class_drawing.h"
#include "simhost/outputs/format.h"
#include "simhost/outputs/json_summary.h"
#include "simhost/outputs/output_clash.h"
#include "simhost/outputs/output_file.h"
#include "simhost/outputs/progress.h"
#include "simhost/outputs/report.h"
#include "simhost/outputs/svg_plot.h"
#include "simhost/outputs/terminal_text.h"
#include "simhost/outputs/trace_csv.h"
#include "simhost/platform/abnormal_end.h"
#include "simhost/platform/path_text.h"
#include "simhost/platform/written_stream.h"
#include "simhost/setup/options.h"
#include "simhost/setup/scenario.h"
#include "simhost/setup/scenario_file.h"
#include "simhost/world.h"
#include "standin_host/host.h"

namespace simhost {

namespace {

// A problem may quote what a file or the command line held: escaped, as a terminal must not act on
// it.
int Fail(const std::string& problem) {
  std::fprintf(stderr, "simhost: %s\n", TerminalText(problem).c_str());
  return USAGE_FAILURE;
}

// The report is stdout. One that could not be written whole is a lost output, as a file would be;
// the reason is the last write's, as the stream keeps only that one failed.
int ReportWritten(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && std::cout) return status;
  const int why = !flushed && errno != 0 ? errno : EIO;
  return Fail(std::string("cannot write the report to stdout: ") + std::strerror(why));
}

// One line on stderr for a process that ends before the run is done, and its temporary outputs
// removed.
void ReportEnd(const std::string& how) {
  RemoveTemporaryOutputs();
  const std::vector<std::string>& lines = standin::HostLogLines();
  std::string fileNote;
  if (const std::string& problem = standin::HostLogFileProblem(); !problem.empty()) {
    fileNote =
        std::string(" (") + standin::HOST_LOG_FILE + " could not be written: " + problem + ")";
  }
  const std::string last = lines.empty() ? "(none)" : TerminalText(lines.back());
  std::fprintf(stderr, "simhost: the process was ended %s; the host log's last line: %s%s\n",
               TerminalText(how).c_str(), last.c_str(), fileNote.c_str());
}

// A module ends the process through std::terminate when it cannot go on, and leaves the reason
// in the host log. An exception that nothing caught, whether simhost's own or a module's, ends it
// the same way, with its own reason.
void ReportTermination() {
  const std::string uncaught = UncaughtException();
  ReportEnd(uncaught.empty() ? "through std::terminate, as a module does when it cannot go on"
                             : "by " + uncaught);
}

// A module that calls abort, or on Windows one whose own runtime ends it that way.
void ReportAbort() { ReportEnd("through abort, as a module does when it cannot go on"); }

// Whether the outputs have taken their targets' places, for a module's exit as it is unloaded.
bool outputsInPlace = false;

// A module that ends the process through exit fails the run, however well it says all went.
void ReportModuleExit(int status) {
  ReportEnd("by the module through exit" +
            (status >= 0 ? "(" + std::to_string(status) + ")" : std::string()) +
            (outputsInPlace ? " as it was unloaded, after the outputs were written"
                            : " before the run was done; no output was written"));
}

// The outputs an option can ask for, in the order they are opened and finished.
struct OutputOption {
  std::string Options::*given;
  const char* what;
};
constexpr OutputOption OUTPUT_OPTIONS[] = {{&Options::trace, "trace"},
                                           {&Options::plot, "plot"},
                                           {&Options::json, "summary"},
                                           {&Options::draw, "drawing"}};
constexpr std::size_t TRACE = 0, PLOT = 1, JSON = 2, DRAWING = 3;

// The outputs the options ask for, with their paths made absolute from where simhost started.
std::vector<PlannedOutput> PlanOutputs(const Options& options) {
  std::vector<PlannedOutput> planned;
  for (const OutputOption& o : OUTPUT_OPTIONS) {
    std::error_code error;
    const std::string& given = options.*o.given;
    if (!given.empty()) {
      planned.push_back({o.what, std::filesystem::absolute(PathOf(given), error)});
    }
  }
  return planned;
}

// The files of the host root that simhost loads or keeps, the scenario file it reads (absolute;
// empty for none), and every file it has loaded so far.
std::vector<GuardedFile> GuardedFiles(const std::filesystem::path& root,
                                      const std::string& modulePath,
                                      const std::filesystem::path& scenarioFile) {
  std::vector<GuardedFile> files = LoadedFiles();
  files.push_back({root / PathOf(modulePath), "the module simhost loads"});
  files.push_back({root / standin::HOST_LOG_FILE, "the host log"});
  if (!scenarioFile.empty()) files.push_back({scenarioFile, "the scenario simhost reads"});
  // Replaced, it would take the report with it: the shell's descriptor writes on into the old file.
  for (const auto& [descriptor, role] :
       {std::pair{1, "the file stdout goes to"}, std::pair{2, "the file stderr goes to"}}) {
    if (const std::filesystem::path path = PathOfDescriptor(descriptor); !path.empty()) {
      files.push_back({path, role});
    }
  }
  return files;
}

// The run's scenario: the command line's, or the file's with the command line's settings of the
// run in place of its own; or the one line that says why there is none.
std::variant<Scenario, std::string> ScenarioOf(const Options& options) {
  if (options.scenario.empty()) return CommandLineScenario(options);
  std::variant<Scenario, std::string> read = ReadScenarioFile(options.scenario);
  if (Scenario* scenario = std::get_if<Scenario>(&read)) {
    for (const NumberField<RunSettings>& f : options.runGiven) {
      scenario->run.*f.field = options.run.*f.field;
      scenario->runGiven.push_back(f.name);
    }
  }
  return read;
}

// One line on stderr for the vessels stopped where their state could not go on, and the exit
// status.
int ReportStopped(const World& world) {
  std::size_t count = 0;
  std::string first;
  for (const SimVessel& v : world.Vessels()) {
    const Timeline& t = v.timeline;
    if (!t.stopped) continue;
    if (count++ == 0) {
      first = v.name + " at " + StepTime(t.stopped->time, world.StepLength()) + " s: " +
              (t.stoppedBecause.empty() ? "the physics gave a state that is not finite"
                                        : t.stoppedBecause);
    }
  }
  if (count == 0) return 0;
  std::fprintf(stderr, "simhost: %zu %s stopped, the first %s; see the report\n", count,
               count == 1 ? "vessel was" : "vessels were", first.c_str());
  return VESSEL_STOPPED;
}

}  // namespace

int RunProgram(const std::vector<std::string_view>& args, const std::filesystem::path& ownFolder) {
  std::variant<Options, std::string> parsed = ParseOptions(args);
  if (const std::string* error = std::get_if<std::string>(&parsed)) return Fail(*error);
  const Options& options = std::get<Options>(parsed);
  if (options.help) {
    std::cout << HelpText();
    return ReportWritten(0);
  }

  std::variant<Scenario, std::string> read = ScenarioOf(options);
  if (const std::string* problem = std::get_if<std::string>(&read)) return Fail(*problem);
  const Scenario& scenario = std::get<Scenario>(read);
  if (const std::string problem = ScenarioProblem(scenario); !problem.empty()) return Fail(problem);

  // Paths are the user's, relative to where simhost was started.
  const std::vector<PlannedOutput> planned = PlanOutputs(options);
  std::error_code error;
  const std::filesystem::path scenarioFile =
      options.scenario.empty() ? std::filesystem::path()
                               : std::filesystem::absolute(PathOf(options.scenario), error);

  // The simulator works in its own folder, where modules find their libraries by relative paths.
  const std::filesystem::path root =
      std::filesystem::absolute(options.root.empty() ? ownFolder : PathOf(options.root));
  std::filesystem::current_path(root, error);
  if (error) return Fail("cannot work in the host root " + TextOf(root) + ": " + error.message());
  const std::string modulePath = ModulePath(options.module);
  if (std::string clash = OutputClash(planned, GuardedFiles(root, modulePath, scenarioFile));
      !clash.empty()) {
    return Fail(clash);
  }
  if (std::string problem = ModuleFileProblem(modulePath); !problem.empty()) return Fail(problem);
  // Opened before the module runs: an output that cannot be written stops a run that has not
  // started, which leaves every file as it was.
  std::unique_ptr<OutputFile> files[std::size(OUTPUT_OPTIONS)];
  for (std::size_t i = 0, next = 0; i < std::size(OUTPUT_OPTIONS); ++i) {
    if ((options.*OUTPUT_OPTIONS[i].given).empty()) continue;
    auto opened = OutputFile::Open(planned[next++].path, OUTPUT_OPTIONS[i].what);
    if (const std::string* problem = std::get_if<std::string>(&opened)) return Fail(*problem);
    files[i] = std::move(std::get<std::unique_ptr<OutputFile>>(opened));
  }
  const ModuleExitWatch exitWatch(ReportModuleExit, MODULE_ENDED_PROCESS);
  VesselModule module(modulePath);
  if (!module.Loaded()) return Fail(module.Error());
  // The run has started: the host log is this run's from here on.
  standin::BeginHostLog();

  ReportBeforeAbnormalEnd(ReportTermination, ReportAbort);
  standin::SetJournalEnabled(false);
  const double h = scenario.run.step;
  World world(PlanetOf(scenario.run), h);
  CreatedVessels created(module);
  if (const std::string problem = created.Create(scenario, world); !problem.empty()) {
    return Fail(problem);
  }

  // The module may have loaded more: its service library, say.
  if (std::string clash = OutputClash(planned, GuardedFiles(root, modulePath, scenarioFile));
      !clash.empty()) {
    return Fail(clash);
  }
  OutputFile *const trace = files[TRACE].get(), *const plot = files[PLOT].get(),
                    *const json = files[JSON].get(), *const drawing = files[DRAWING].get();
  if (drawing) drawing->Stream() << ClassDrawingSvg(world.Vessels(), options.module);

  PrintSetting(std::cout, {modulePath, TextOf(root), world.Vessels().size(), h, scenario.run.radius,
                           scenario.run.gravity});
  const CargoView cargo = ReadCargoService(world.Vessels(), scenario.groups.front().name);
  PrintCargoView(std::cout, cargo);

  std::unique_ptr<TraceWriter> traceWriter;
  if (trace) traceWriter = std::make_unique<TraceWriter>(trace->Stream());
  PlotRecorder recorder;
  const auto record = [&] {
    if (traceWriter) traceWriter->Rows(world);
    if (plot) recorder.Record(world);
  };
  record();

  const std::size_t lastStep = StepsWithin(scenario.run.duration, h);
  // The linger never cuts a burn short: one after the landings may lift a vessel off again.
  const std::size_t lastBurnStep = StepsToCover(LastBurnEnd(scenario), h);
  std::size_t stopAt = lastStep;
  bool allLanded = false;
  Progress progress(lastStep);
  while (world.Steps() < stopAt) {
    world.Step();
    record();
    if (!allLanded && world.AllSettled()) {
      allLanded = true;
      stopAt = std::min(
          lastStep, std::max(lastBurnStep, world.Steps() + StepsToCover(scenario.run.linger, h)));
    } else if (allLanded && !world.AllSettled()) {
      // A vessel lifted off again: the linger counts from its next landing.
      allLanded = false;
      stopAt = lastStep;
    }
    progress.Update(world);
  }
  progress.Finish();

  RunSummary summary{modulePath, h, world.Steps(), world.Time(), {}, cargo, {}};
  for (std::size_t i = 0; i < world.Vessels().size(); ++i) {
    PrintTimeline(std::cout, world, i);
    summary.vessels.push_back(Summarise(world, i));
  }

  if (plot) {
    const std::string title = PlotHeadline(world.Vessels()[0].name, OutcomeOf(world));
    plot->Stream() << PlotSvg(recorder.Series(), {title, world.Vessels().size(), AT_REST_SPEED});
  }

  created.DeleteAll();

  summary.hostLog = standin::HostLogLines();
  PrintHostLog(std::cout, summary.hostLog);
  if (const std::string& problem = standin::HostLogFileProblem(); !problem.empty()) {
    std::cout << "  (" << standin::HOST_LOG_FILE << " could not be written: " << problem << ")\n";
  }
  if (json) WriteJson(json->Stream(), summary);

  // Every output whole before any takes its target's place.
  for (const std::unique_ptr<OutputFile>& out : files) {
    if (!out) continue;
    if (std::string problem = out->Finish(); !problem.empty()) return Fail(problem);
  }
  for (const std::unique_ptr<OutputFile>& out : files) {
    if (!out) continue;
    if (std::string problem = out->Commit(); !problem.empty()) return Fail(problem);
  }
  outputsInPlace = true;
  bool first = true;
  for (std::size_t i = 0; i < std::size(OUTPUT_OPTIONS); ++i) {
    if (!files[i]) continue;
    std::cout << (first ? "\n" : "") << OUTPUT_OPTIONS[i].what << " written to "
              << TextOf(files[i]->Path()) << "\n";
    first = false;
  }
  return ReportWritten(ReportStopped(world));
}

}  // namespace simhost
