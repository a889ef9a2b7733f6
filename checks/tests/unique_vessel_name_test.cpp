// The search for a free vessel name, through the host's lookup of live vessels.
#include "cargo/unique_vessel_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "standin_host/host.h"

namespace {

using Name = std::unique_ptr<char, decltype(&std::free)>;

Name Search(const char* base, std::int32_t firstCounter = 1) {
  return Name(Ostrel::UniqueVesselName(base, firstCounter), &std::free);
}

// The names the search asked the host about, in order.
std::vector<std::string> Lookups() {
  std::vector<std::string> names;
  for (const std::string& call : standin::CallsOf("")) {
    const std::string prefix = "oapiGetVesselByName(";
    if (call.rfind(prefix, 0) == 0)
      names.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
  }
  return names;
}

class UniqueVesselName : public testing::Test {
 protected:
  void SetUp() override { standin::Reset(); }
  void TearDown() override { standin::Reset(); }
  void Live(std::initializer_list<const char*> names) {
    for (const char* name : names) standin::CreateVessel(name);
    standin::ClearJournal();
  }
};

struct Case {
  std::vector<const char*> live;
  const char* base;
  const char* expected;
  const char* why;
};

TEST_F(UniqueVesselName, FirstFreeCandidateWins) {
  const Case cases[] = {
      {{}, "Box", "Box1", "nothing taken"},
      {{"Box"}, "Box", "Box1", "the bare base name is never a candidate"},
      {{"Box1", "Box2"}, "Box", "Box3", "taken names are skipped"},
      {{"Box1", "Box3"}, "Box", "Box2", "a gap is filled before higher numbers"},
      {{"Box1"}, "Box1", "Box11", "digits in the base are not read as a counter"},
      {{}, "", "1", "an empty base"},
      {{"1"}, "", "2", "an empty base with 1 taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    standin::Reset();
    for (const char* name : c.live) standin::CreateVessel(name);
    EXPECT_STREQ(Search(c.base).get(), c.expected);
  }
}

TEST_F(UniqueVesselName, AsksTheHostOncePerCandidateInOrder) {
  Live({"Box1", "Box2"});
  Search("Box");
  EXPECT_EQ(Lookups(), (std::vector<std::string>{"Box1", "Box2", "Box3"}));
}

TEST_F(UniqueVesselName, LeavesTheBaseAloneAndHandsOutSeparateStrings) {
  Live({"Box1"});
  char base[] = "Box";
  Name first = Search(base);
  Name second = Search(base);
  EXPECT_STREQ(base, "Box");
  EXPECT_STREQ(first.get(), "Box2");
  EXPECT_STREQ(second.get(), "Box2") << "the name is not reserved";
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(first.get(), base);
}

TEST_F(UniqueVesselName, NullBaseGivesNullWithoutAsking) {
  EXPECT_EQ(Search(nullptr).get(), nullptr);
  EXPECT_TRUE(Lookups().empty());
}

// The candidates of short base names are written on the stack, longer ones on the heap: every
// length on both sides of that line, with the widest counters, gives the whole name.
TEST_F(UniqueVesselName, BaseNamesOfAnyLengthKeepTheirWidestCounters) {
  for (std::size_t length = 0; length <= 200; ++length) {
    SCOPED_TRACE(length);
    standin::Reset();
    const std::string base(length, 'x');
    standin::CreateVessel((base + "-2147483648").c_str());
    EXPECT_EQ(Search(base.c_str(), INT32_MIN).get(), base + "-2147483647");
  }
}

// Every name with a non-negative counter is taken.
bool NonNegativeCounterTaken(std::string_view name) { return name.find('-') == std::string::npos; }

TEST_F(UniqueVesselName, CounterWrapsFromLargestToSmallest) {
  standin::SetNameTakenRule(NonNegativeCounterTaken);
  EXPECT_STREQ(Search("Box", 2147483646).get(), "Box-2147483648");
  EXPECT_EQ(Lookups(),
            (std::vector<std::string>{"Box2147483646", "Box2147483647", "Box-2147483648"}));
}

TEST_F(UniqueVesselName, SearchEndsAtZeroWithTheBaseName) {
  standin::SetNameTakenRule([](std::string_view) { return true; });
  EXPECT_STREQ(Search("Box", -3).get(), "Box");
  EXPECT_EQ(Lookups(), (std::vector<std::string>{"Box-3", "Box-2", "Box-1"}))
      << "the counter 0 is never tried";
}

TEST_F(UniqueVesselName, AFirstCounterOfZeroGivesTheBaseNameWithoutAsking) {
  EXPECT_STREQ(Search("Box", 0).get(), "Box");
  EXPECT_TRUE(Lookups().empty());
}

}  // namespace
