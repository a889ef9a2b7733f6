// simhost's view of the cargo service, with the real module's cargoes registered in it.
#include <gtest/gtest.h>

#include <string>

#include "simhost/cargo_view.h"
#include "simhost/world.h"
#include "tests/module_under_test.h"

namespace {

using namespace simhost;

std::size_t NameQuestions() {
  std::size_t count = 0;
  for (const standin::Call& call : standin::Journal()) {
    if (call.text.rfind("oapiGetVesselByName(", 0) == 0) ++count;
  }
  return count;
}

// Each cargo is shown with its own vessel, and the free name is asked once: a search that asks
// the host for one name after another, N + 1 of them for N vessels named from the same base.
TEST(CargoView, ShowsEachCargosVesselAndAsksForAFreeNameOnce) {
  for (int fleet : {1, 3, 30}) {
    SCOPED_TRACE(std::to_string(fleet) + " vessels");
    ModuleUnderTest module;
    World world(Planet{}, 0.001);
    Release release;
    release.height = 100.0;
    for (int i = 1; i <= fleet; ++i) {
      VESSEL* vessel = module.Create("Crate" + std::to_string(i));
      ModuleUnderTest::Callbacks(vessel)->clbkSetClassCaps(nullptr);
      world.Add(vessel->GetHandle(), static_cast<VESSEL2*>(vessel), release);
    }
    standin::ClearJournal();
    const CargoView view = ReadCargoService(world.Vessels(), "Crate");

    EXPECT_EQ(NameQuestions(), static_cast<std::size_t>(fleet) + 1);
    EXPECT_EQ(view.freeName, "Crate" + std::to_string(fleet + 1));
    ASSERT_EQ(view.cargoes.size(), static_cast<std::size_t>(fleet));
    for (int i = 0; i < fleet; ++i) {
      EXPECT_EQ(view.cargoes[static_cast<std::size_t>(i)].vessel, "Crate" + std::to_string(i + 1));
      EXPECT_TRUE(view.cargoes[static_cast<std::size_t>(i)].attachmentKnown);
    }
  }
}

}  // namespace
