// Each host callback of a Tarrock sits at its slot of the host's table: calling a slot by
// position, as the host does, reaches the callback of that name with its arguments intact.
#include <gtest/gtest.h>

#include <functional>

#include "tests/module_under_test.h"

namespace {

using Slot = void (*)();
using Invoke = std::function<void(void* self, Slot slot)>;

// Calls a slot as a function of `this` and the given arguments; the result is dropped.
template <typename Result, typename... Args>
Invoke With(Args... args) {
  return [=](void* self, Slot slot) {
    reinterpret_cast<Result (*)(void*, Args...)>(slot)(self, args...);
  };
}

void* const P1 = reinterpret_cast<void*>(0x1000);
void* const P2 = reinterpret_cast<void*>(0x2000);
void* const P3 = reinterpret_cast<void*>(0x3000);
VECTOR3 v1{1, 2, 3}, v2{4, 5, 6}, v3{7, 8, 9};

struct Row {
  int slot;
  Invoke invoke;
  const char* recorded;  // the first call the callback leaves in the host's journal
};

const Row ROWS[] = {
    // Tarrock's own: class set-up starts by declaring the size, the step by asking for contact.
    {0, With<void>(P1), "SetSize(5)"},
    {1, With<void>(P1), "VESSEL2::clbkSaveState(0x1000)"},
    {2, With<void>(P1, P2), "VESSEL2::clbkLoadStateEx(0x1000, 0x2000)"},
    {3, With<void>(P1), "VESSEL2::clbkSetStateEx(0x1000)"},
    {4, With<void>(), "VESSEL2::clbkPostCreation()"},
    {5, With<void>(true, P1, P2), "VESSEL2::clbkFocusChanged(true, 0x1000, 0x2000)"},
    {6, With<void>(1.5, 2.5, 3.5), "VESSEL2::clbkPreStep(1.5, 2.5, 3.5)"},
    {7, With<void>(1.5, 2.5, 3.5), "GroundContact()"},
    {8, With<bool>(1.5, 2.5, "type", "event"),
     "VESSEL2::clbkPlaybackEvent(1.5, 2.5, \"type\", \"event\")"},
    {9, With<void>(P1, 4), "VESSEL2::clbkVisualCreated(0x1000, 4)"},
    {10, With<void>(P1, 5), "VESSEL2::clbkVisualDestroyed(0x1000, 5)"},
    {11, With<void>(1, P1, P2), "VESSEL2::clbkDrawHUD(1, 0x1000, 0x2000)"},
    {12, With<void>(2), "VESSEL2::clbkRCSMode(2)"},
    {13, With<void>(3u), "VESSEL2::clbkADCtrlMode(3)"},
    {14, With<void>(4), "VESSEL2::clbkHUDMode(4)"},
    {15, With<void>(5, 6), "VESSEL2::clbkMFDMode(5, 6)"},
    {16, With<void>(7, true), "VESSEL2::clbkNavMode(7, true)"},
    {17, With<void>(8, P1), "VESSEL2::clbkDockEvent(8, 0x1000)"},
    {18, With<void>(9.5), "VESSEL2::clbkAnimate(9.5)"},
    {19, With<int>(P1), "VESSEL2::clbkConsumeDirectKey(0x1000)"},
    {20, With<int>(10u, true, P1), "VESSEL2::clbkConsumeBufferedKey(10, true, 0x1000)"},
    {21, With<bool>(), "VESSEL2::clbkLoadGenericCockpit()"},
    {22, With<bool>(11), "VESSEL2::clbkLoadPanel(11)"},
    {23, With<bool>(1, 2, 3, 4), "VESSEL2::clbkPanelMouseEvent(1, 2, 3, 4)"},
    {24, With<bool>(1, 2, P1), "VESSEL2::clbkPanelRedrawEvent(1, 2, 0x1000)"},
    {25, With<bool>(12), "VESSEL2::clbkLoadVC(12)"},
    {26, With<bool>(1, 2, &v1), "VESSEL2::clbkVCMouseEvent(1, 2, (1, 2, 3))"},
    {27, With<bool>(1, 2, P1), "VESSEL2::clbkVCRedrawEvent(1, 2, 0x1000)"},
    {28, With<bool>(1, 2, 3, 4, P1), "VESSEL3::clbkPanelMouseEvent(1, 2, 3, 4, 0x1000)"},
    {29, With<bool>(1, 2, P1, P2), "VESSEL3::clbkPanelRedrawEvent(1, 2, 0x1000, 0x2000)"},
    {30, With<int>(1, 2, P1), "VESSEL3::clbkGeneric(1, 2, 0x1000)"},
    {31, With<bool>(1, P1, 640u, 480u), "VESSEL3::clbkLoadPanel2D(1, 0x1000, 640, 480)"},
    {32, With<bool>(1, P1, P2), "VESSEL3::clbkDrawHUD(1, 0x1000, 0x2000)"},
    {33, With<void>(1, P1, P3), "VESSEL3::clbkRenderHUD(1, 0x1000, 0x3000)"},
    {34, With<void>(&v1, &v2, &v3),
     "VESSEL3::clbkGetRadiationForce((1, 2, 3), (4, 5, 6), (7, 8, 9))"},
    {35, With<int>(13), "VESSEL4::clbkNavProcess(13)"},
};

TEST(HostCallbackSlots, EachCallbackSitsAtItsSlot) {
  ModuleUnderTest module;
  VESSEL4* callbacks = ModuleUnderTest::Callbacks(module.Create("Tarrock1"));
  Slot* table = *reinterpret_cast<Slot**>(callbacks);
  for (const Row& row : ROWS) {
    SCOPED_TRACE(row.recorded);
    standin::ClearJournal();
    row.invoke(callbacks, table[row.slot]);
    ASSERT_FALSE(standin::CallsOf("Tarrock1").empty());
    EXPECT_EQ(standin::CallsOf("Tarrock1").front(), row.recorded) << "slot " << row.slot;
  }
}

}  // namespace
