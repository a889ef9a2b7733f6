// Tarrock's class set-up as the host sees it: 34 calls, in order, argument by argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/module_under_test.h"

namespace {

using standin::Format;

std::string V(double x, double y, double z) { return Format(VECTOR3{x, y, z}); }

// One touchdown point as the data sheet gives it; the numbers shared by every point are added in
// TouchdownArgument.
struct Touchdown {
  VECTOR3 pos;
  double muLng;
};

// Written from the vessel's data sheet, not from the module's tables.
const Touchdown TOUCHDOWN[] = {
    {{-0.013532, -1.24484, 1.92571}, 3.0}, {{-3.04674, -1.24572, -1.87336}, 3.0},
    {{3.01968, -1.24572, -1.87336}, 3.0},  {{-3.052, 0.565784, -1.896}, 0.0},
    {{3.02494, 0.565784, -1.896}, 0.0},    {{-2.4414, 0.554874, 1.9458}, 0.0},
    {{2.41434, 0.554874, 1.9458}, 0.0},    {{-1.08367, 1.47289, -1.87412}, 0.0},
    {{1.05661, 1.47289, -1.87411}, 0.0},   {{-1.08347, 1.47289, 1.92341}, 0.0},
    {{1.05641, 1.47289, 1.92341}, 0.0},    {{-0.013689, -0.021371, 1.97227}, 0.0},
};

// Builds "[row; row; ...]" in table order, each row the position followed by the four shared
// numbers and the point's muLng. The separator goes before every row but the first: rows holds
// only "[" until the first row is appended.
std::string TouchdownArgument() {
  std::string rows = "[";
  for (const Touchdown& t : TOUCHDOWN) {
    rows += (rows.size() > 1 ? "; " : "") + Format(t.pos) + " " + Format(25000000.0) + " " +
            Format(450000.0) + " " + Format(3.0) + " " + Format(t.muLng);
  }
  return rows + "]";
}

// Every thruster shares the same numbers and tank0, so only position and direction tell the
// expected calls apart.
std::string Thruster(std::string pos, std::string dir) {
  return "CreateThruster(" + pos + ", " + dir + ", " + Format(300.0) + ", tank0, " +
         Format(100000000.0) + ", " + Format(0.0) + ", " + Format(101400.0) + ")";
}

// Member names, then the member count, then the group type number, in the journal's wording.
std::string Group(std::string members, int count, int type) {
  return "CreateThrusterGroup([" + members + "], " + std::to_string(count) + ", " +
         std::to_string(type) + ")";
}

// Built once and compared entry by entry with the journal, so order matters as much as content.
// The trailing comments name each group type number.
const std::vector<std::string>& ExpectedSetUp() {
  static const std::vector<std::string> calls = {
      "SetSize(5)",
      "SetEmptyMass(2500)",
      "SetPMI(" + V(1.76, 3.55, 2.87) + ")",
      "SetCrossSections(" + V(10.77, 21.49, 14.87) + ")",
      "SetTouchdownPoints(" + TouchdownArgument() + ", 12)",
      "CreateAttachment(true, " + V(0.0, -0.532, 0.175) + ", " + V(0, -1, 0) + ", " + V(0, 0, 1) +
          ", \"Tarrock Attachment\", false)",
      "CreatePropellantResource(50, -1, 1)",
      Thruster(V(-6.0, 0.7, -0.4), V(0, -1, 0)),
      Thruster(V(6.0, -0.7, -0.4), V(0, 1, 0)),
      Thruster(V(-6.0, -0.7, -0.4), V(0, 1, 0)),
      Thruster(V(6.0, 0.7, -0.4), V(0, -1, 0)),
      Thruster(V(0, 0, 15), V(0, 1, 0)),
      Thruster(V(0, 0, -15), V(0, -1, 0)),
      Thruster(V(0, 0, 15), V(0, -1, 0)),
      Thruster(V(0, 0, -15), V(0, 1, 0)),
      Thruster(V(0, 0, 15), V(1, 0, 0)),
      Thruster(V(0, 0, -15), V(-1, 0, 0)),
      Thruster(V(0, 0, 15), V(-1, 0, 0)),
      Thruster(V(0, 0, -15), V(1, 0, 0)),
      Thruster(V(0, 0, 0), V(0, 0, -1)),
      Thruster(V(0, 0, 0), V(0, 0, 1)),
      Group("thruster4, thruster5", 2, 3),    // pitch up
      Group("thruster6, thruster7", 2, 4),    // pitch down
      Group("thruster0, thruster1", 2, 7),    // bank left
      Group("thruster2, thruster3", 2, 8),    // bank right
      Group("thruster4, thruster7", 2, 11),   // up
      Group("thruster5, thruster6", 2, 12),   // down
      Group("thruster10, thruster11", 2, 5),  // yaw left
      Group("thruster8, thruster9", 2, 6),    // yaw right
      Group("thruster9, thruster10", 2, 10),  // left
      Group("thruster8, thruster11", 2, 9),   // right
      Group("thruster13", 1, 13),             // forward
      Group("thruster12", 1, 14),             // back
      "AddMesh(\"Quarnel/Tarrock\", null)",
  };
  return calls;
}

class ClassConfiguration : public testing::Test {
 protected:
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1");
  void* cargo = RegisteredCargoes().at(0);
  standin::HostVessel& host = standin::VesselOf(Service().vessel(cargo));
};

// Set-up runs once with a null argument and once with a non-null one, and must give the same 34
// calls both times.
TEST_F(ClassConfiguration, DeclaresTheWholeConfigurationInOrderWhateverTheArgument) {
  ASSERT_EQ(ExpectedSetUp().size(), 34u);
  for (void* argument : {static_cast<void*>(nullptr), reinterpret_cast<void*>(0x1234)}) {
    SCOPED_TRACE(argument ? "non-null argument" : "null argument");
    // Clearing the config and the journal before each run makes the second run start from the same
    // state as the first.
    host.config = {};
    standin::ClearJournal();
    ModuleUnderTest::Callbacks(vessel)->clbkSetClassCaps(argument);
    EXPECT_EQ(standin::CallsOf("Tarrock1"), ExpectedSetUp());
  }
}

// The handle is stored the moment the host returns it: a host that hands the cargo service a
// turn during the very next set-up call already sees it there.
TEST_F(ClassConfiguration, TheAttachmentHandleIsAnsweredFromTheNextHostCallOn) {
  // The cargo service's answer for the attachment, taken each time the propellant call, the call
  // right after CreateAttachment, is journaled.
  std::vector<void*> answeredDuringTankCreation;
  standin::SetCallObserver([&](const standin::Call& call) {
    if (call.text.rfind("CreatePropellantResource(", 0) == 0) {
      answeredDuringTankCreation.push_back(Service().attachment(cargo));
    }
  });
  EXPECT_EQ(Service().attachment(cargo), nullptr);
  // config is not cleared between runs, so the second set-up adds a second attachment and the
  // answer must move to it.
  for (std::size_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first set-up" : "second set-up: the last handle created counts");
    ModuleUnderTest::Callbacks(vessel)->clbkSetClassCaps(nullptr);
    ASSERT_EQ(host.config.attachments.size(), run + 1);
    ASSERT_EQ(answeredDuringTankCreation.size(), run + 1);
    // The handle is the address of the host's own attachment entry, so comparing pointers checks
    // that the module stored exactly what the host returned.
    EXPECT_EQ(answeredDuringTankCreation[run], &host.config.attachments[run]);
    EXPECT_EQ(Service().attachment(cargo), &host.config.attachments[run]);
  }
}

}  // namespace
