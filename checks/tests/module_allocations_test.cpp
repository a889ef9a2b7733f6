// The heap the real module takes: its two objects per vessel and nothing more, all given back at
// deletion; nothing on any step, landing included, or on any question of the cargo service; for
// a unique name, its working copy where the name outgrows the string and the result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "allocations/allocation_counter.h"
#include "cargo/cargo_service_link.h"
#include "tests/module_under_test.h"
#include "vessel/tarrock.h"

namespace {

using allocations::Recording;
using allocations::StartRecording;
using allocations::StopRecording;

// What a call allocates and frees, with every other allocation of the test kept outside.
Recording AllocationsOf(const std::function<void()>& call) {
  StartRecording();
  call();
  return StopRecording();
}

// The module loaded in the tests' working folder with a vessel that keeps the cargo service
// loaded, and the journal off: the stand-ins then allocate nothing within the module's calls.
class ModuleAllocations : public testing::Test {
 protected:
  ModuleAllocations() { standin::SetJournalEnabled(false); }

  ModuleUnderTest module;
  VESSEL* keeper = module.Create("Keeper");
  void* cargo = RegisteredCargoes().at(0);
  standin::HostVessel& host = standin::VesselOf(Service().vessel(cargo));
};

// What one round of creating and deleting `count` vessels allocated and freed.
struct Round {
  Recording created;
  Recording deleted;
};

Round CreateAndDelete(ModuleUnderTest& module, int count, const std::string& prefix) {
  std::vector<OBJHANDLE> handles;
  for (int i = 0; i < count; ++i)
    handles.push_back(standin::CreateVessel(prefix + std::to_string(i)));
  std::vector<VESSEL*> vessels;
  vessels.reserve(handles.size());
  Round round;
  round.created = AllocationsOf([&] {
    for (OBJHANDLE handle : handles) vessels.push_back(module.ovcInit(handle, 1));
  });
  round.deleted = AllocationsOf([&] {
    for (VESSEL* vessel : vessels) module.ovcExit(vessel);
  });
  for (OBJHANDLE handle : handles) standin::DeleteVessel(handle);
  return round;
}

// The first round lets the host's and the service's records grow to the fleet's size; the second
// finds them grown, so whatever it allocates is the module's.
TEST_F(ModuleAllocations, EachVesselTakesItsTwoObjectsAndGivesThemBackAtDeletion) {
  const std::vector<std::size_t> objects = {sizeof(Tarrock), sizeof(Ostrel::CargoServiceLink)};
  for (int count : {1, 10, 100}) {
    SCOPED_TRACE(std::to_string(count) + " vessels");
    CreateAndDelete(module, count, "First");
    const Round round = CreateAndDelete(module, count, "Second");

    std::vector<std::size_t> expected;
    for (int i = 0; i < count; ++i) expected.insert(expected.end(), objects.begin(), objects.end());
    EXPECT_EQ(round.created.sizes, expected) << "the vessel object, then its link record";
    EXPECT_EQ(round.created.allocations, 2 * count);
    EXPECT_EQ(round.created.requestedBytes, count * (objects[0] + objects[1]));
    EXPECT_EQ(round.created.frees, 0);
    EXPECT_EQ(round.deleted.allocations, 0);
    EXPECT_EQ(round.deleted.frees, 2 * count);
    EXPECT_EQ(round.deleted.heldBytesChange, -round.created.heldBytesChange)
        << "not all given back";
  }
}

struct StepCase {
  standin::HostAnswers answers;
  bool lands;
  const char* why;
};

TEST_F(ModuleAllocations, NoStepAllocatesLandingIncluded) {
  const StepCase cases[] = {
      {{false, 0, 0.0, false, {}}, false, "airborne"},
      {{true, 1, 0.0, false, {}}, false, "held landed"},
      {{true, 0, 5.0, false, {}}, false, "sliding too fast"},
      {{true, 0, 0.0, true, {0, 0, 1}}, false, "thrusting"},
      {{true, 0, 0.1, false, {}}, true, "at rest: set down upright"},
  };
  // Room for the one record the host keeps of a landing, so that keeping it is no allocation.
  host.appliedStates.reserve(1);
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.why);
    host.answers = c.answers;
    host.appliedStates.clear();
    const Recording step = AllocationsOf(
        [&] { ModuleUnderTest::Callbacks(keeper)->clbkPostStep(10.0, 0.02, 51000.0); });
    EXPECT_EQ(host.appliedStates.size(), c.lands ? 1u : 0u) << "the step took another path";
    EXPECT_EQ(step.allocations, 0);
    EXPECT_EQ(step.frees, 0);
  }
}

TEST_F(ModuleAllocations, NoQuestionOfTheCargoServiceAllocates) {
  VESSELSTATUS2 status{};
  status.version = 2;
  const struct {
    std::function<void()> ask;
    const char* why;
  } questions[] = {
      {[&] { Service().description(cargo); }, "its description"},
      {[&] { Service().vessel(cargo); }, "its vessel"},
      {[&] { Service().attachment(cargo); }, "its attachment"},
      {[&] { Service().notifyA(cargo); }, "the first notice"},
      {[&] { Service().notifyB(cargo); }, "the second notice"},
      {[&] { Service().queryA(cargo); }, "the first query"},
      {[&] { Service().queryB(cargo); }, "the second query"},
      {[&] { Service().quantity(cargo, 12.5); }, "a quantity"},
      {[&] { Service().setGroundOrientation(cargo, &status, 1.5); }, "a ground orientation"},
  };
  for (const auto& q : questions) {
    SCOPED_TRACE(q.why);
    const Recording asked = AllocationsOf(q.ask);
    EXPECT_EQ(asked.allocations, 0);
    EXPECT_EQ(asked.frees, 0);
  }
}

// The working name holds the base, a sign and ten digits and a terminating zero: on the stack up
// to 32 bytes, a base of 20 characters, else in a block of its own. The result is the candidate
// found, copied with its terminating zero.
struct NameCase {
  const char* base;
  std::vector<std::string> taken;
  std::vector<std::size_t> sizes;
  const char* why;
};

TEST_F(ModuleAllocations, AUniqueNameAllocatesItsWorkingCopyOnlyWhenLongAndItsResult) {
  const std::string longBase(40, 'L');
  const NameCase cases[] = {
      {"abc", {}, {5}, "a short working name stays on the stack"},
      {"abcdefghijklmnopqrst", {}, {22}, "so does a 32-byte one"},
      {"abcdefghijklmnopqrstu", {}, {33, 23}, "a 33-byte one takes a block"},
      {longBase.c_str(), {longBase + "1", longBase + "2"}, {52, 42}, "a long base, two taken"},
      {nullptr, {}, {}, "no base: nothing"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<OBJHANDLE> taken;
    for (const std::string& name : c.taken) taken.push_back(standin::CreateVessel(name));
    char* name = nullptr;
    const Recording made = AllocationsOf([&] { name = Service().uniqueVesselName(cargo, c.base); });
    EXPECT_EQ(made.sizes, c.sizes);
    EXPECT_EQ(made.allocations, static_cast<long>(c.sizes.size()));
    // Only the working copy is freed: the result is the caller's.
    EXPECT_EQ(made.frees, c.sizes.size() == 2 ? 1 : 0);
    EXPECT_EQ(name == nullptr ? 0 : std::strlen(name) + 1, c.sizes.empty() ? 0 : c.sizes.back());
    std::free(name);
    for (OBJHANDLE handle : taken) standin::DeleteVessel(handle);
  }
}

// Out of memory is a null result and no exception, wherever it strikes: the service may ask from
// C, which no exception may cross. What was taken is given back.
TEST_F(ModuleAllocations, AUniqueNameIsNullWhenMemoryRunsOut) {
  if (!allocations::CanFailAllocations()) GTEST_SKIP() << "AddressSanitizer's heap cannot fail";
  const std::string longBase(40, 'L');
  const struct {
    const char* base;
    long failing;
    const char* why;
  } cases[] = {
      {"abc", 1, "the result of a short base"},
      {longBase.c_str(), 1, "the working copy of a long base"},
      {longBase.c_str(), 2, "its result"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    char* name = nullptr;
    const Recording made = AllocationsOf([&] {
      allocations::FailAllocation(c.failing);
      EXPECT_NO_THROW(name = Service().uniqueVesselName(cargo, c.base));
      allocations::FailAllocation(0);
    });
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(made.allocations, made.frees);
    std::free(name);
  }
}

}  // namespace
