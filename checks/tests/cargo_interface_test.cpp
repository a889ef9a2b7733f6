// The cargo interface of a Tarrock as the cargo service calls it: by slot, through the real module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orientation/ground_orientation.h"
#include "tests/module_under_test.h"

namespace {

class CargoInterface : public testing::Test {
 protected:
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1");
  void* cargo = RegisteredCargoes().at(0);
};

bool SameBytes(const StandinCargoDescription& a, const StandinCargoDescription& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(CargoInterface, DescriptionIsCargoTypeZeroWithDefinedBytesAndACopyEachTime) {
  StandinCargoDescription first = Service().description(cargo);
  EXPECT_EQ(first.cargoType, 0);
  const StandinCargoDescription zero{};
  EXPECT_TRUE(SameBytes(first, zero)) << "the service's own fields must not carry garbage";

  first.cargoType = 7;
  first.serviceValues[2] = 1.5;
  EXPECT_TRUE(SameBytes(Service().description(cargo), zero))
      << "changing the returned copy must leave the object's record alone";
  EXPECT_TRUE(SameBytes(Service().description(cargo), Service().description(cargo)));
}

TEST_F(CargoInterface, VesselIsTheHandleTheHostBaseReports) {
  EXPECT_EQ(Service().vessel(cargo), vessel->GetHandle());
  EXPECT_NE(Service().vessel(cargo), nullptr);
}

TEST_F(CargoInterface, AttachmentIsNullBeforeClassSetUp) {
  EXPECT_EQ(Service().attachment(cargo), nullptr);
}

TEST_F(CargoInterface, OptionalHooksGiveTheirDefaultsAndChangeNothing) {
  const StandinCargoDescription before = Service().description(cargo);
  standin::ClearJournal();
  Service().notifyA(cargo);
  Service().notifyB(cargo);
  EXPECT_FALSE(Service().queryA(cargo));
  EXPECT_FALSE(Service().queryB(cargo));
  EXPECT_TRUE(standin::Journal().empty()) << "the hooks make no host call";
  EXPECT_TRUE(SameBytes(Service().description(cargo), before));

  constexpr double INF = std::numeric_limits<double>::infinity();
  for (double amount : {0.0, 1.0, -1.0, -0.0, 1e308, std::nan(""), INF, -INF}) {
    SCOPED_TRACE(amount);
    const double quantity = Service().quantity(cargo, amount);
    EXPECT_EQ(quantity, 0.0);
    EXPECT_FALSE(std::signbit(quantity));
  }
}

TEST_F(CargoInterface, GroundOrientationThroughTheInterfaceEqualsTheDirectRoutine) {
  VESSELSTATUS2 record;
  std::memset(&record, 0x5A, sizeof record);
  record.surf_lng = 0.7;
  record.surf_lat = -0.3;
  record.surf_hdg = 2.1;
  VESSELSTATUS2 direct = record;

  Service().setGroundOrientation(cargo, &record, 1.24572);
  orientation::SetGroundOrientation(&direct, 1.24572);
  EXPECT_EQ(std::memcmp(&record, &direct, sizeof record), 0);
}

TEST_F(CargoInterface, UniqueVesselNameCountsFromOneAndSkipsTheNamesOfLiveVessels) {
  struct Case {
    const char* alsoLive;  // beside Tarrock1; null for none
    const char* base;
    const char* expected;
    const char* why;
  } cases[] = {
      {nullptr, "Box", "Box1", "nothing of that base is taken: the counter starts at 1"},
      {nullptr, "Tarrock", "Tarrock2", "only the first name is taken"},
      {"Tarrock2", "Tarrock", "Tarrock3", "the first two are taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    VESSEL* other = c.alsoLive ? module.Create(c.alsoLive) : nullptr;
    char* name = Service().uniqueVesselName(cargo, c.base);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, c.expected);
    std::free(name);
    if (other) module.Delete(other);
  }
}

// The module's functions by the address the linker gave them, with their C++ names, from the
// listing nm made of the module when it was built.
std::multimap<std::uintptr_t, std::string> ModuleFunctions() {
  std::multimap<std::uintptr_t, std::string> functions;
  std::ifstream listing(MODULE_SYMBOLS_PATH);
  for (std::string line; std::getline(listing, line);) {
    std::istringstream fields(line);
    std::string offset, kind, name;
    if (!(fields >> offset >> kind) || (kind != "t" && kind != "T")) continue;
    std::getline(fields >> std::ws, name);
    functions.emplace(std::stoull(offset, nullptr, 16), name);
  }
  return functions;
}

// Each slot of the table the service calls holds the function of that operation. Identical bodies
// may share an address (ServiceQueryA and ServiceQueryB both return false), so a slot passes when
// its expected name is among those at its address.
TEST_F(CargoInterface, EachSlotHoldsTheFunctionOfItsOperation) {
  const char* const expected[] = {
      "non-virtual thunk to Tarrock::CargoDescriptionOf() const",
      "non-virtual thunk to Tarrock::CargoVessel() const",
      "non-virtual thunk to Tarrock::CargoAttachment() const",
      "Ostrel::CustomCargo::ServiceNotifyA()",
      "Ostrel::CustomCargo::ServiceNotifyB()",
      "Ostrel::CustomCargo::ServiceQueryA()",
      "Ostrel::CustomCargo::ServiceQueryB()",
      "Ostrel::CustomCargo::ServiceQuantity(double)",
      "Ostrel::CustomCargo::MakeUniqueVesselName(char const*)",
      "Ostrel::CustomCargo::SetGroundOrientation(VESSELSTATUS2*, double)",
      "non-virtual thunk to Tarrock::~Tarrock()",
      "non-virtual thunk to Tarrock::~Tarrock()",
  };
  const auto functions = ModuleFunctions();
  ASSERT_FALSE(functions.empty()) << "the module has no symbol table to check against";
  // Where the module was loaded, as the distance from the linker's address of ovcInit to the
  // loaded one: an ELF module is linked at 0, a Windows one at its preferred base.
  const auto linkedEntry = std::find_if(functions.begin(), functions.end(),
                                        [](const auto& f) { return f.second == "ovcInit"; });
  ASSERT_NE(linkedEntry, functions.end());
  const std::uintptr_t displacement =
      reinterpret_cast<std::uintptr_t>(module.ovcInit) - linkedEntry->first;
  using Slot = void (*)();
  const Slot* table = *static_cast<Slot* const*>(cargo);
  for (std::size_t slot = 0; slot < std::size(expected); ++slot) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(table[slot]) - displacement;
    std::vector<std::string> names;
    for (auto [at, end] = functions.equal_range(address); at != end; ++at) {
      names.push_back(at->second);
    }
    EXPECT_THAT(names, testing::Contains(expected[slot])) << "slot " << slot;
  }
}

}  // namespace
