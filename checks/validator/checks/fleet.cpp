// Many vessels created and deleted in random interleavings, their cargoes asked every question in
// between, and the cargo service's bookkeeping checked after every creation and deletion.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"
#include "validator/check.h"
#include "validator/checks/cargo_questions.h"
#include "validator/loaded_module.h"
#include "validator/random_values.h"

namespace validator {

namespace {

// One vessel the fleet keeps alive: the host's handle, the module's view from ovcInit, and the
// cargo that appeared in the service when it was created. classSetUp records whether
// clbkSetClassCaps has run, and Ask takes it into account.
struct LiveVessel {
  std::string name;
  OBJHANDLE handle;
  VESSEL* vessel;
  void* cargo;
  bool classSetUp;
  std::vector<int> pending;  // questions still to ask, the next one last
};

// Formats texts as a bracketed list for failure messages, for example {"a", "b"} gives "[a, b]"
// and an empty list gives "[]". The separator test works because joined holds only "[" (size 1)
// until the first text is added.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined = "[";
  for (const std::string& text : texts) joined += (joined.size() > 1 ? ", " : "") + text;
  return joined + "]";
}

// The journal's calls that belong to no vessel and do not start with "oapi", in journal order.
// Callers clear the journal just before the step they check, so these are that step's service
// events only.
std::vector<std::string> ServiceEvents() {
  std::vector<std::string> events;
  for (const standin::Call& call : standin::Journal()) {
    if (call.vessel.empty() && call.text.rfind("oapi", 0) != 0) events.push_back(call.text);
  }
  return events;
}

class Fleet {
 public:
  Fleet(CheckRun& checkRun, LoadedModule& loaded) : run(checkRun), module(loaded) {}

  std::size_t Alive() const { return live.size(); }
  // Picks a uniform index into live. The range needs at least one live vessel, so callers check
  // mayDelete before calling.
  std::size_t AnyAlive() {
    return std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(run.random);
  }
  const std::string& NameOf(std::size_t index) const { return live[index].name; }

  // The new cargo is whichever pointer the service holds that no live vessel owns, and there must
  // be exactly one. The journal is cleared after CreateVessel so that only ovcInit's events are
  // compared. The first vessel of an empty fleet also expects the service library's load event
  // ahead of its AddCustomCargo.
  std::string Create(const std::string& name) {
    const OBJHANDLE handle = standin::CreateVessel(name);
    standin::ClearJournal();
    VESSEL* vessel = module.ovcInit(handle, 1);
    if (vessel == nullptr) return "ovcInit gave no vessel";
    const StandinCargoService* service = standin::CargoService();
    if (service == nullptr) return "no cargo service is loaded after ovcInit";
    std::vector<void*> added;
    for (std::size_t i = 0; i < service->cargoCount(); ++i) {
      if (liveCargoes.count(service->cargoAt(i)) == 0) added.push_back(service->cargoAt(i));
    }
    if (added.size() != 1) {
      return "the service gained " + std::to_string(added.size()) + " cargoes, not one";
    }
    void* const cargo = added.front();
    if (cargo == static_cast<void*>(vessel)) return "the cargo view is the host's view itself";

    // Every question appears once, in shuffled order; AskNext pops from the back.
    std::vector<int> questions(QUESTION_COUNT);
    for (int q = 0; q < QUESTION_COUNT; ++q) questions[q] = q;
    std::shuffle(questions.begin(), questions.end(), run.random);
    std::vector<std::string> expected;
    if (live.empty()) expected.emplace_back("CustomCargo.dll loaded");
    expected.push_back("AddCustomCargo(" + standin::FormatPointer(cargo) + ")");
    live.push_back({name, handle, vessel, cargo, false, std::move(questions)});
    liveCargoes.insert(cargo);
    names.insert(name);
    ++run.figures.vessels;
    run.figures.peakAlive = std::max(run.figures.peakAlive, static_cast<long>(live.size()));
    return Bookkeeping(expected);
  }

  // Asks the vessel's remaining questions first: every cargo is asked every question.
  std::string Delete(std::size_t index) {
    while (!live[index].pending.empty()) {
      if (std::string failure = AskNext(index); !failure.empty()) return failure;
    }
    // Copied before removal, because removal moves the last vessel into index: indices of other
    // vessels can change, and the order of live is not kept.
    const LiveVessel gone = live[index];
    live[index] = std::move(live.back());
    live.pop_back();
    liveCargoes.erase(gone.cargo);
    names.erase(gone.name);
    // The sets are updated before ovcExit so Bookkeeping already sees the vessel as gone. The
    // journal is cleared here so only the exit's events count, and the last vessel also expects
    // the library's unload.
    standin::ClearJournal();
    module.ovcExit(gone.vessel);
    standin::DeleteVessel(gone.handle);
    std::vector<std::string> expected{"DeleteCustomCargo(" + standin::FormatPointer(gone.cargo) +
                                      ")"};
    if (live.empty()) {
      expected.emplace_back("CustomCargo.dll unloaded");
      ++run.figures.emptied;
    }
    return Bookkeeping(expected);
  }

  // The vessel's next pending question, or any question once none is pending.
  std::string AskNext(std::size_t index) {
    LiveVessel& vessel = live[index];
    // Drawn on every call, even when a pending question replaces it, so each ask takes the same
    // amount from the random sequence.
    int question = std::uniform_int_distribution<int>(0, QUESTION_COUNT - 1)(run.random);
    if (!vessel.pending.empty()) {
      question = vessel.pending.back();
      vessel.pending.pop_back();
    }
    ++run.figures.interfaceCalls;
    const std::string failure = Ask(
        question, {vessel.cargo, vessel.handle, vessel.classSetUp},
        [this](std::string_view name) { return names.count(std::string(name)) > 0; }, run.random);
    if (failure.empty()) return {};
    return std::string(QuestionName(question)) + " of " + vessel.name + ": " + failure;
  }

  // Calls clbkSetClassCaps at most once per vessel; later calls return without touching it.
  void SetUp(std::size_t index) {
    LiveVessel& vessel = live[index];
    if (vessel.classSetUp) return;
    LoadedModule::Callbacks(vessel.vessel).clbkSetClassCaps(nullptr);
    vessel.classSetUp = true;
  }

  // A name no live vessel bears, from a few bases that overlap when followed by digits.
  std::string FreshName() {
    static const char* const bases[] = {"Tarrock", "Tarrock1", "Box"};
    // Base and number can run together: with maxAlive 4, highest is 12, so "Tarrock" with 12 and
    // "Tarrock1" with 2 both make "Tarrock12". With three bases of 3 × maxAlive numbers each, at
    // most maxAlive names are taken, so most draws succeed.
    const long highest = 3 * std::max(run.settings.maxAlive, 1L);
    for (;;) {
      const std::string name =
          bases[std::uniform_int_distribution<int>(0, 2)(run.random)] +
          std::to_string(std::uniform_int_distribution<long>(1, highest)(run.random));
      if (names.count(name) == 0) return name;
    }
  }

  // Teardown after a failure, with no bookkeeping compared; only live is cleared, and liveCargoes
  // and names keep their entries.
  void DeleteAllQuietly() {
    for (const LiveVessel& vessel : live) {
      module.ovcExit(vessel.vessel);
      standin::DeleteVessel(vessel.handle);
    }
    live.clear();
  }

 private:
  // After a creation or deletion: the service saw exactly these events, holds exactly the live
  // cargoes, each once, and its library is loaded exactly while a vessel lives.
  std::string Bookkeeping(const std::vector<std::string>& expectedEvents) {
    const std::vector<std::string> events = ServiceEvents();
    if (events != expectedEvents) {
      return "the service saw " + Joined(events) + ", expected " + Joined(expectedEvents);
    }
    // The library must be mapped exactly while the fleet is nonempty.
    const bool mapped = Mapped(SERVICE_PATH);
    if (live.empty()) {
      if (mapped) return "the service library is still loaded with no vessel alive";
      return {};
    }
    if (!mapped) return "the service library is not loaded while vessels live";
    const StandinCargoService* service = standin::CargoService();
    if (service == nullptr) return "the loaded service shows no cargoes";
    if (service->cargoCount() != live.size()) {
      return "the service holds " + std::to_string(service->cargoCount()) + " cargoes for " +
             std::to_string(live.size()) + " live vessels";
    }
    // With the counts equal, every held pointer live and none held twice, the service's cargoes
    // are exactly liveCargoes.
    std::unordered_map<void*, int> seen;
    for (std::size_t i = 0; i < service->cargoCount(); ++i) {
      void* const cargo = service->cargoAt(i);
      if (liveCargoes.count(cargo) == 0) {
        return "the service holds " + standin::FormatPointer(cargo) + ", no live vessel's cargo";
      }
      if (++seen[cargo] > 1) return standin::FormatPointer(cargo) + " is registered twice";
    }
    return {};
  }

  CheckRun& run;
  LoadedModule& module;
  std::vector<LiveVessel> live;
  // liveCargoes and names mirror live for lookups; Create and Delete keep all three in step.
  std::unordered_set<void*> liveCargoes;
  std::unordered_set<std::string> names;
};

// How many vessels to head for next: now and then none or the most, else anything between.
std::size_t NextTarget(Random& random, long maxAlive) {
  const int kind = std::uniform_int_distribution<int>(0, 3)(random);
  if (kind == 0) return 0;
  if (kind == 1) return static_cast<std::size_t>(maxAlive);
  return std::uniform_int_distribution<std::size_t>(0, static_cast<std::size_t>(maxAlive))(random);
}

}  // namespace

void RunFleet(CheckRun& run) {
  standin::Reset();
  LoadedModule module(run.settings.moduleName);
  Fleet fleet(run, module);
  const long total = run.settings.vessels;
  // At least 1, so the fleet can always grow while vessels remain to be created.
  const auto maxAlive = static_cast<std::size_t>(std::max(run.settings.maxAlive, 1L));
  long created = 0;
  std::size_t target = 0;
  for (long step = 1; created < total || fleet.Alive() > 0; ++step) {
    // Once every vessel is created, the target 0 drains the fleet and the loop ends when it is
    // empty.
    if (created == total) {
      target = 0;
    } else if (fleet.Alive() == target) {
      target = NextTarget(run.random, static_cast<long>(maxAlive));
    }
    std::string action, failure;
    const bool mayCreate = created < total && fleet.Alive() < maxAlive;
    const bool mayDelete = fleet.Alive() > 0;
    // Each step asks with chance 0.8, else sets up with chance 0.1, else creates or deletes. When
    // vessels live, creation wins with chance 0.8 below the target and 0.2 at or above it, because
    // false == Chance(0.8) holds with chance 0.2.
    if (mayDelete && Chance(run.random, 0.8)) {
      const std::size_t index = fleet.AnyAlive();
      action = "ask " + fleet.NameOf(index);
      failure = fleet.AskNext(index);
    } else if (mayDelete && Chance(run.random, 0.1)) {
      const std::size_t index = fleet.AnyAlive();
      action = "set up " + fleet.NameOf(index);
      fleet.SetUp(index);
    } else if (mayCreate && (!mayDelete || (fleet.Alive() < target) == Chance(run.random, 0.8))) {
      const std::string name = fleet.FreshName();
      action = "create " + name;
      ++created;
      failure = fleet.Create(name);
    } else if (mayDelete) {
      const std::size_t index = fleet.AnyAlive();
      action = "delete " + fleet.NameOf(index);
      failure = fleet.Delete(index);
    }
    // The first failing step stops the check; its action names the step for the failure line.
    if (!failure.empty()) {
      run.Fail("step " + std::to_string(step) + " (" + action + ")", failure);
      fleet.DeleteAllQuietly();
      standin::Reset();
      return;
    }
  }
  standin::Reset();
}

}  // namespace validator
