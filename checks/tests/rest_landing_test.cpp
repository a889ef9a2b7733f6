// Rest detection after each step and the upright landing, against a host that plays its answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "oracles/rest_rule.h"
#include "orientation/ground_orientation.h"
#include "tests/module_under_test.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
const double NOT_A_NUMBER = std::nan("");
// The smallest double above 0.2. With 0.2 itself landing and this value not, the cases pin the
// rest-speed test at less-or-equal.
const double JUST_ABOVE_REST_SPEED = std::nextafter(0.2, INF);

// Each list is a prefix of the next, and a step stops asking at the first failed test, so where
// the journal ends shows which test failed.
const std::vector<std::string> AIRBORNE = {"GroundContact()"};
const std::vector<std::string> HELD_LANDED = {"GroundContact()", "GetFlightStatus()"};
const std::vector<std::string> TOO_FAST = {"GroundContact()", "GetFlightStatus()",
                                           "GetGroundspeed()"};
const std::vector<std::string> THRUSTING = {"GroundContact()", "GetFlightStatus()",
                                            "GetGroundspeed()", "GetThrustVector()"};
const std::vector<std::string> LANDS = {"GroundContact()",  "GetFlightStatus()",
                                        "GetGroundspeed()", "GetThrustVector()",
                                        "GetStatusEx(2)",   "DefSetStateEx(2)"};

// queries refers to one of the lists above and is compared by value with LANDS. stepArguments go
// to clbkPostStep as simt, simdt and mjd.
struct Case {
  standin::HostAnswers answers;
  const std::vector<std::string>& queries;
  const char* why;
  double stepArguments[3] = {0.0, 0.02, 51000.0};
};

// The answers read as ground contact, flight status, ground speed, thrusting and thrust vector.
// Only bit 0 of the flight status counts as landed (0xFFFFFFFE still lands). NaN and +inf fail the
// speed test, negative speeds pass it, and only the thrust flag counts, never the vector.
const Case CASES[] = {
    {{false, 0, 0.0, false, {}}, AIRBORNE, "no ground contact"},
    {{false, 0, 0.0, false, {}},
     AIRBORNE,
     "no ground contact, odd arguments",
     {NOT_A_NUMBER, -1, INF}},
    {{false, 0, 50.0, true, {}}, AIRBORNE, "no ground contact, fast and thrusting"},
    {{true, 1, 0.0, false, {}}, HELD_LANDED, "held landed"},
    {{true, 0xFFFFFFFF, 0.0, false, {}}, HELD_LANDED, "held landed, every other bit set"},
    {{true, 0xFFFFFFFE, 0.0, false, {}}, LANDS, "other bits set but not the landed bit"},
    {{true, 0, 0.2, false, {}}, LANDS, "exactly the rest speed"},
    {{true, 0, JUST_ABOVE_REST_SPEED, false, {}}, TOO_FAST, "the next double above it"},
    {{true, 0, NOT_A_NUMBER, false, {}}, TOO_FAST, "a ground speed that is not a number"},
    {{true, 0, INF, false, {}}, TOO_FAST, "an infinite ground speed"},
    {{true, 0, -3.0, false, {}}, LANDS, "a negative ground speed"},
    {{true, 0, -INF, false, {}}, LANDS, "a negative infinite ground speed"},
    {{true, 0, 0.0, true, {}}, THRUSTING, "thrust at speed 0"},
    {{true, 0, 0.0, true, {0, 0, 0}}, THRUSTING, "thrust reported with a zero vector"},
    {{true, 0, 0.0, false, {1e3, -2, 5}}, LANDS, "no thrust whatever the vector holds"},
    {{true, 0, 0.1, false, {}}, LANDS, "odd arguments", {NOT_A_NUMBER, -INF, 1e300}},
};

class RestLanding : public testing::Test {
 protected:
  // Members are initialised in declaration order: the module must exist before Create, and the
  // vessel before its cargo is looked up.
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1");
  standin::HostVessel& host = standin::VesselOf(Service().vessel(RegisteredCargoes().at(0)));

  void Step(double simt = 10.0, double simdt = 0.02, double mjd = 51000.0) {
    // The journal is cleared first, so CallsOf sees only this step's queries.
    standin::ClearJournal();
    ModuleUnderTest::Callbacks(vessel)->clbkPostStep(simt, simdt, mjd);
  }
};

TEST_F(RestLanding, AsksInOrderAndStopsAtTheFirstFailedTest) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.why);
    host.answers = c.answers;
    // The fixture's host lives through every case, so the records applied by the previous case are
    // dropped first.
    host.appliedStates.clear();
    Step(c.stepArguments[0], c.stepArguments[1], c.stepArguments[2]);
    EXPECT_EQ(standin::CallsOf("Tarrock1"), c.queries);
    EXPECT_EQ(host.appliedStates.size(), c.queries == LANDS ? 1u : 0u);
  }
}

TEST_F(RestLanding, LandedRecordChangesOnlyStatusOrientationAndHeight) {
  // The 0xC3 pattern makes any byte the module changes show up in the memcmp below. The surface
  // fields get readable values that must come back unchanged.
  std::memset(&host.status, 0xC3, sizeof host.status);
  host.status.surf_lng = 0.9;
  host.status.surf_lat = -0.4;
  host.status.surf_hdg = 5.5;
  host.answers = {true, 0, 0.0, false, {}};
  Step();
  ASSERT_EQ(host.appliedStates.size(), 1u);
  const VESSELSTATUS2& landed = host.appliedStates[0];

  VESSELSTATUS2 expected = host.appliedStates[0];
  std::memset(&expected, 0xC3, sizeof expected);
  expected.version = 2;
  expected.status = 1;
  expected.surf_lng = 0.9;
  expected.surf_lat = -0.4;
  expected.surf_hdg = 5.5;
  // The heading 5.5 and the 1.24572 passed here are expected to set the orientation fields the
  // landed record must hold.
  orientation::SetGroundOrientation(&expected, 1.24572);
  EXPECT_EQ(landed.version, 2u);
  EXPECT_EQ(landed.status, 1);
  EXPECT_EQ(landed.vrot.x, 1.24572);
  EXPECT_EQ(std::memcmp(&landed, &expected, sizeof landed), 0)
      << "every byte but status, arot and vrot.x goes back as the host filled it";
}

TEST_F(RestLanding, BytesTheHostDoesNotFillStayZero) {
  std::memset(&host.status, 0xC3, sizeof host.status);
  // The host leaves part of the record unwritten. The byte ranges below must read zero and not
  // 0xC3, so the record is zeroed before the host fills it.
  host.fillsWholeStatus = false;
  host.answers = {true, 0, 0.0, false, {}};
  Step();
  ASSERT_EQ(host.appliedStates.size(), 1u);
  const VESSELSTATUS2& landed = host.appliedStates[0];
  const auto* bytes = reinterpret_cast<const unsigned char*>(&landed);
  for (std::size_t offset = 4; offset < 20; ++offset) EXPECT_EQ(bytes[offset], 0) << offset;
  for (std::size_t offset = 24; offset < 72; ++offset) EXPECT_EQ(bytes[offset], 0) << offset;
  for (std::size_t offset = 144; offset < 176; ++offset) EXPECT_EQ(bytes[offset], 0) << offset;
}

TEST_F(RestLanding, LandsAgainEachStepUntilTheHostHoldsItLanded) {
  host.status.surf_lng = 0.1;
  host.answers = {true, 0, 0.0, false, {}};
  Step();
  // Reporting "not landed" again makes the module land a second time, and the two records it
  // applies must be byte-identical.
  host.answers.flightStatus = 0;  // a host that has not yet taken the landing in
  Step();
  ASSERT_EQ(host.appliedStates.size(), 2u);
  EXPECT_EQ(std::memcmp(&host.appliedStates[0], &host.appliedStates[1], sizeof(VESSELSTATUS2)), 0);

  Step();  // the stand-in host now holds it landed
  EXPECT_EQ(standin::CallsOf("Tarrock1"), HELD_LANDED);
  EXPECT_EQ(host.appliedStates.size(), 2u);
}

// A failed step is told in decimals that read back to the same bits: -0 apart from 0, a speed one
// bit above the rest speed apart from it, and no hexadecimal float.
TEST(RestRuleOracle, DescribesAStepInExactDecimals) {
  oracles::PostStepCase step{};
  // -0.0 must print as "-0". The latitude, the double just above 0.2, needs 17 significant digits
  // to read back to the same bits. "p+" would mark a hexadecimal float such as %a produces.
  step.answers.groundspeed = -0.0;
  step.status.surf_lat = JUST_ABOVE_REST_SPEED;
  const std::string words = oracles::Describe(step);
  EXPECT_NE(words.find("ground speed -0, "), std::string::npos) << words;
  EXPECT_NE(words.find("latitude 0.20000000000000004,"), std::string::npos) << words;
  EXPECT_EQ(words.find("p+"), std::string::npos) << words;
}

}  // namespace
