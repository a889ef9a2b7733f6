// A Tarrock created and deleted through the real module: registration, the two views, the library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "tests/module_under_test.h"
#include "tests/platform/loaded_library.h"
#include "vessel/tarrock.h"

namespace {

using standin::Call;
using standin::FormatPointer;

// The cargo view reached through the class hierarchy, as the module converts it.
void* CargoViewOf(VESSEL* vessel) {
  return static_cast<Ostrel::CustomCargo*>(static_cast<Tarrock*>(vessel));
}

// Whether the cargo service library is mapped into the process at all.
bool ServiceLibraryLoaded() { return LibraryLoaded("Modules/Ostrel/CustomCargo.dll"); }

std::vector<Call> ServiceEvents() {
  std::vector<Call> events;
  for (const Call& call : standin::Journal()) {
    if (call.vessel.empty()) events.push_back(call);
  }
  return events;
}

TEST(VesselLifecycle, OneVesselRegistersAndUnregistersTheSameCargoPointer) {
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1");
  void* cargo = CargoViewOf(vessel);

  EXPECT_NE(cargo, static_cast<void*>(vessel)) << "the host's and the service's views must differ";
  EXPECT_EQ(RegisteredCargoes(), std::vector<void*>{cargo});
  EXPECT_TRUE(ServiceLibraryLoaded());
  // The service knows the very object the host created.
  EXPECT_EQ(Service().vessel(cargo), vessel->GetHandle());

  module.Delete(vessel);
  EXPECT_FALSE(ServiceLibraryLoaded());
  EXPECT_EQ(ServiceEvents(), (std::vector<Call>{
                                 {"", "CustomCargo.dll loaded"},
                                 {"", "AddCustomCargo(" + FormatPointer(cargo) + ")"},
                                 {"", "DeleteCustomCargo(" + FormatPointer(cargo) + ")"},
                                 {"", "CustomCargo.dll unloaded"},
                             }));
  EXPECT_FALSE(std::ifstream(standin::HOST_LOG_FILE).good()) << "nothing may reach the host log";
}

// The host base first, so that a service asking the cargo from the moment it learns of it meets a
// vessel bound to its host; then the library, then the registration.
TEST(VesselLifecycle, CreationBindsTheHostBaseThenLoadsAndRegistersAndDeletionCallsNoHost) {
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1", 2);
  EXPECT_EQ(standin::Journal(),
            (std::vector<Call>{
                {"Tarrock1", "VESSEL(Tarrock1, 2)"},
                {"", "CustomCargo.dll loaded"},
                {"", "AddCustomCargo(" + FormatPointer(CargoViewOf(vessel)) + ")"},
            }));
  module.Delete(vessel);
  EXPECT_EQ(standin::CallsOf("Tarrock1"), std::vector<std::string>{"VESSEL(Tarrock1, 2)"});
}

TEST(VesselLifecycle, TwoVesselsAreRegisteredApartAndShareOneLibrary) {
  ModuleUnderTest module;
  VESSEL* first = module.Create("Tarrock1");
  VESSEL* second = module.Create("Tarrock2");
  void* firstCargo = CargoViewOf(first);
  void* secondCargo = CargoViewOf(second);
  ASSERT_NE(firstCargo, secondCargo);
  EXPECT_EQ(RegisteredCargoes(), (std::vector<void*>{firstCargo, secondCargo}));
  EXPECT_EQ(Service().vessel(firstCargo), first->GetHandle());
  EXPECT_EQ(Service().vessel(secondCargo), second->GetHandle());

  module.Delete(first);
  EXPECT_EQ(RegisteredCargoes(), std::vector<void*>{secondCargo});
  EXPECT_TRUE(ServiceLibraryLoaded());
  EXPECT_EQ(Service().vessel(secondCargo), second->GetHandle());

  module.Delete(second);
  EXPECT_FALSE(ServiceLibraryLoaded());
  const std::vector<Call> events = ServiceEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), Call{"", "CustomCargo.dll loaded"}), 1)
      << "both vessels share the one loaded copy";
}

TEST(VesselLifecycle, ExitWithNullDoesNothing) {
  ModuleUnderTest module;
  VESSEL* vessel = module.Create("Tarrock1");
  standin::ClearJournal();
  module.ovcExit(nullptr);
  EXPECT_TRUE(standin::Journal().empty());
  EXPECT_EQ(RegisteredCargoes(), std::vector<void*>{CargoViewOf(vessel)});
  EXPECT_TRUE(ServiceLibraryLoaded());
}

// A service whose registration throws breaks its promise. Its exception is its own object, whose
// code lives in its library: the module destroys it before giving the library back and throws one
// of its own with the service's words, which the host can catch and destroy whenever it likes. The
// library reference the attempt took is given back every time.
TEST(VesselLifecycle, ARegistrationThatThrowsComesOutAsTheModulesOwnWithTheLibraryReleased) {
  ModuleUnderTest module(ServiceFixture("ThrowingAddCustomCargo"));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    standin::ClearJournal();
    try {
      module.Create("Tarrock1");
      ADD_FAILURE() << "the module made a vessel the service refused";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "the cargo service refuses the registration");
    }
    EXPECT_FALSE(ServiceLibraryLoaded());
    const std::vector<Call> events = ServiceEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text, "CustomCargo.dll loaded");
    EXPECT_EQ(events[1].text.rfind("AddCustomCargo(", 0), 0u);
    EXPECT_EQ(events[2].text, "the refusal is destroyed") << "while the library is loaded";
    EXPECT_EQ(events[3].text, "CustomCargo.dll unloaded");
  }
  EXPECT_FALSE(std::ifstream(standin::HOST_LOG_FILE).good()) << "not the fatal path";
}

// With a vessel alive the refused registration must give back its own reference and no more: one
// released twice would unload the service under the first vessel, still registered, and deleting
// that vessel would call unmapped code.
TEST(VesselLifecycle, ARegistrationThatThrowsBesideALiveVesselLeavesItRegisteredAndLoaded) {
  ModuleUnderTest module(ServiceFixture("SecondAddCustomCargoThrows"));
  VESSEL* first = module.Create("Tarrock1");
  void* firstCargo = CargoViewOf(first);

  EXPECT_THROW(module.Create("Tarrock2"), std::runtime_error);
  ASSERT_TRUE(ServiceLibraryLoaded()) << "the first vessel still holds the service library";
  EXPECT_EQ(RegisteredCargoes(), std::vector<void*>{firstCargo});
  EXPECT_EQ(Service().vessel(firstCargo), first->GetHandle());

  module.Delete(first);
  EXPECT_FALSE(ServiceLibraryLoaded());
  const std::vector<Call> events = ServiceEvents();
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].text, "CustomCargo.dll loaded");
  EXPECT_EQ(events[1].text, "AddCustomCargo(" + FormatPointer(firstCargo) + ")");
  EXPECT_THAT(events[2].text, testing::AllOf(testing::StartsWith("AddCustomCargo("),
                                             testing::EndsWith(") throws")));
  EXPECT_EQ(events[3].text, "the refusal is destroyed");
  EXPECT_EQ(events[4].text, "DeleteCustomCargo(" + FormatPointer(firstCargo) + ")");
  EXPECT_EQ(events[5].text, "CustomCargo.dll unloaded");
  EXPECT_FALSE(std::ifstream(standin::HOST_LOG_FILE).good()) << "not the fatal path";
}

}  // namespace
