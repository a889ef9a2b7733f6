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

// Longer than any small-string buffer (15 bytes in libstdc++ and MSVC's, 22 in libc++), and than
// 52 bytes: on the heap, whatever holds the search's working name.
const std::string LONG_BASE =
    "A cargo vessel whose base name is longer than any small-string buffer ";

struct ManyTakenCase {
  std::string base;
  int taken;  // base1 to base<taken> are live
  int gap;    // a counter among them that is free after all, or 0
  const char* why;
};

// Many candidates in a row, each a full name of its own and asked once in order: a candidate
// that kept digits or lost letters of the one before would show here. A leak of the working name
// on the long-base path shows in no result; only the sanitizer build's leak check (the asan
// presets, which CI runs) reports it, as the test program ends.
TEST_F(UniqueVesselName, ManyTakenNamesAreAskedInOrderAndSkipped) {
  const ManyTakenCase cases[] = {
      {"Box", 16, 0, "a short base, 16 taken"},
      {"Box", 17, 0, "a short base, 17 taken"},
      {"Box", 40, 0, "a short base, 40 taken"},
      {"Box", 40, 23, "a short base, 40 taken but 23"},
      {"Box", 120, 0, "a short base, three-digit counters"},
      {LONG_BASE, 16, 0, "a long base, 16 taken"},
      {LONG_BASE, 17, 0, "a long base, 17 taken"},
      {LONG_BASE, 40, 0, "a long base, 40 taken"},
      {LONG_BASE, 40, 31, "a long base, 40 taken but 31"},
      {LONG_BASE, 120, 0, "a long base, three-digit counters"},
  };
  for (const ManyTakenCase& c : cases) {
    SCOPED_TRACE(c.why);
    standin::Reset();
    for (int counter = 1; counter <= c.taken; ++counter) {
      if (counter != c.gap) standin::CreateVessel((c.base + std::to_string(counter)).c_str());
    }
    standin::ClearJournal();
    const int found = c.gap != 0 ? c.gap : c.taken + 1;
    std::vector<std::string> asked;
    for (int counter = 1; counter <= found; ++counter) {
      asked.push_back(c.base + std::to_string(counter));
    }

    EXPECT_EQ(Search(c.base.c_str()).get(), c.base + std::to_string(found));
    EXPECT_EQ(Lookups(), asked);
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

// The working name of a short base fits in the string's own buffer, a longer one takes the heap:
// every length on both sides of that line, with the widest counters, gives the whole name.
TEST_F(UniqueVesselName, BaseNamesOfAnyLengthKeepTheirWidestCounters) {
  for (std::size_t length = 0; length <= 200; ++length) {
    SCOPED_TRACE(length);
    standin::Reset();
    const std::string base(length, 'x');
    standin::CreateVessel((base + "-2147483648").c_str());
    EXPECT_EQ(Search(base.c_str(), INT32_MIN).get(), base + "-2147483647");
  }
}

// Every name with a non-negative counter is taken. The step from 2147483647 to -2147483648 must be
// taken without signed overflow: an int32 incremented past its largest value gives the same names
// here on the usual compilers, and only the sanitizer build (UBSan in the asan presets, which CI
// runs) reports it.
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
