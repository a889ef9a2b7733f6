// The cargo interface of a Tarrock as the cargo service calls it: by slot, through the real module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "module_under_test.h"
#include "orientation/ground_orientation.h"

namespace {

// Members initialise in declaration order, so the module exists before Tarrock1 is created, and
// the cargo is read only after that creation; at(0) throws if the creation registered nothing.
class CargoInterface : public testing::Test {
 protected:
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1");
  void* cargo = RegisteredCargoes().at(0);
};

// Compares the whole object representation, padding included, so equal fields are not enough: the
// bytes must match exactly.
bool SameBytes(const StandinCargoDescription& a, const StandinCargoDescription& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A value-initialised description is the reference, so every byte the service returns must be
// zero, not only cargoType.
TEST_F(CargoInterface, DescriptionIsCargoTypeZeroWithDefinedBytesAndACopyEachTime) {
  StandinCargoDescription first = Service().description(cargo);
  EXPECT_EQ(first.cargoType, 0);
  const StandinCargoDescription zero{};
  EXPECT_TRUE(SameBytes(first, zero)) << "the service's own fields must not carry garbage";

  // Writes into the local copy only, so later calls show whether description hands out an
  // independent copy each time.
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

// The hooks must leave the journal empty and the description unchanged. For every amount,
// including NaN, the infinities and -0.0, quantity must be +0.0; the signbit check matters because
// EXPECT_EQ(-0.0, 0.0) passes.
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
  // Filling with one byte pattern gives both copies identical bytes in every field neither call
  // writes, so memcmp compares the whole record.
  std::memset(&record, 0x5A, sizeof record);
  record.surf_lng = 0.7;
  record.surf_lat = -0.3;
  record.surf_hdg = 2.1;
  VESSELSTATUS2 direct = record;

  Service().setGroundOrientation(cargo, &record, 1.24572);
  orientation::SetGroundOrientation(&direct, 1.24572);
  EXPECT_EQ(std::memcmp(&record, &direct, sizeof record), 0);
}

TEST_F(CargoInterface, UniqueVesselNameSkipsTheNamesOfLiveVessels) {
  // With Tarrock1 and Tarrock2 live, the first free name is Tarrock3; the result is released with
  // free, so it must be heap memory the caller owns.
  module.Create("Tarrock2");
  char* name = Service().uniqueVesselName(cargo, "Tarrock");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "Tarrock3");
  std::free(name);
}

}  // namespace
