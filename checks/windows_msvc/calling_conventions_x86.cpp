// Calls, by position in their tables, every operation of a Tarrock that the cargo service and the
// host call, as their compilers call them on 32-bit x86: `this` in ECX, the arguments on the stack,
// which the callee pops (__thiscall). After each call the stack pointer must be where it was before
// the arguments were pushed: a wrong convention or a wrong argument size leaves it elsewhere. A
// record returned by value comes back through a hidden pointer on the stack, which the callee also
// returns in EAX.
//
// calling_conventions_x86 <host root> <module file>
#include <direct.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/vessel_api.h"
#include "host_loader/vessel_module.h"
#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

namespace {

struct CallResult {
  std::uint32_t eax;
  std::int32_t stackShift;  // the stack pointer after the call less the one before the arguments
  double floating;          // the x87 result register, for an operation returning a double
};

}  // namespace

// Pushes the argument words (last first), puts `self` in ECX and a pattern no answer has in EAX,
// calls the slot, and records EAX, the stack pointer's shift and, when asked, the floating-point
// result, which it pops off the x87 stack as the caller of such a function must.
extern "C" void __cdecl standin_checked_call(const void* slot, void* self,
                                             const std::uint32_t* words, int count, int floating,
                                             CallResult* out);
__asm__(
    ".text\n"
    ".p2align 4\n"
    ".globl _standin_checked_call\n"
    "_standin_checked_call:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %ebx\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  movl %esp, %ebx\n"
    "  movl 16(%ebp), %esi\n"
    "  movl 20(%ebp), %ecx\n"
    "1:\n"
    "  testl %ecx, %ecx\n"
    "  jz 2f\n"
    "  pushl -4(%esi,%ecx,4)\n"
    "  decl %ecx\n"
    "  jmp 1b\n"
    "2:\n"
    "  movl 12(%ebp), %ecx\n"
    "  movl $0x5a5a5a5a, %eax\n"
    "  calll *8(%ebp)\n"
    "  movl 28(%ebp), %edi\n"
    "  movl %eax, (%edi)\n"
    "  movl %esp, %edx\n"
    "  subl %ebx, %edx\n"
    "  movl %edx, 4(%edi)\n"
    "  cmpl $0, 24(%ebp)\n"
    "  je 3f\n"
    "  fstpl 8(%edi)\n"
    "3:\n"
    "  movl %ebx, %esp\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebx\n"
    "  popl %ebp\n"
    "  retl\n");

namespace {

int failures = 0;

void Expect(bool holds, const std::string& what) {
  std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
  if (!holds) ++failures;
}

const void* SlotOf(void* object, int slot) {
  return (*static_cast<const void* const**>(object))[slot];
}

// The two words of a double, as it is pushed.
void PushDouble(std::uint32_t* words, double value) { std::memcpy(words, &value, sizeof value); }

CallResult Call(void* object, int slot, const std::uint32_t* words, int count, bool floating) {
  CallResult result{};
  standin_checked_call(SlotOf(object, slot), object, words, count, floating ? 1 : 0, &result);
  return result;
}

void ExpectBalanced(const CallResult& result, const std::string& name) {
  Expect(result.stackShift == 0, name + ": the stack pointer is back where it was (shift " +
                                     std::to_string(result.stackShift) + ")");
}

// A C function that leaves its argument for the caller to pop: the checker must see the shift.
extern "C" int __cdecl LeavesItsArgument(int value) { return value; }

// The cargo interface's slots, in its declaration order.
enum CargoSlot {
  DESCRIPTION,
  VESSEL_HANDLE,
  ATTACHMENT,
  NOTIFY_A,
  NOTIFY_B,
  QUERY_A,
  QUERY_B,
  QUANTITY,
  UNIQUE_VESSEL_NAME,
  SET_GROUND_ORIENTATION,
};

void CheckCargoSlots(void* cargo, OBJHANDLE vessel) {
  StandinCargoDescription description;
  std::memset(&description, 0xA5, sizeof description);
  const std::uint32_t into[] = {
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&description))};
  CallResult result = Call(cargo, DESCRIPTION, into, 1, false);
  ExpectBalanced(result, "CargoDescriptionOf");
  Expect(result.eax == into[0], "CargoDescriptionOf: EAX holds the result's address");
  Expect(description.cargoType == 0, "CargoDescriptionOf: the result's type is 0");

  result = Call(cargo, VESSEL_HANDLE, nullptr, 0, false);
  ExpectBalanced(result, "CargoVessel");
  Expect(result.eax == reinterpret_cast<std::uintptr_t>(vessel),
         "CargoVessel: the vessel's handle");

  ExpectBalanced(Call(cargo, ATTACHMENT, nullptr, 0, false), "CargoAttachment");
  ExpectBalanced(Call(cargo, NOTIFY_A, nullptr, 0, false), "ServiceNotifyA");
  ExpectBalanced(Call(cargo, NOTIFY_B, nullptr, 0, false), "ServiceNotifyB");
  for (const int slot : {QUERY_A, QUERY_B}) {
    result = Call(cargo, slot, nullptr, 0, false);
    const std::string name = slot == QUERY_A ? "ServiceQueryA" : "ServiceQueryB";
    ExpectBalanced(result, name);
    Expect((result.eax & 0xFF) == 0, name + ": false in AL");
  }

  std::uint32_t amount[2];
  PushDouble(amount, 2.5);
  result = Call(cargo, QUANTITY, amount, 2, true);
  ExpectBalanced(result, "ServiceQuantity(2.5)");
  Expect(result.floating == 0.0, "ServiceQuantity(2.5): 0 in ST(0)");

  const char* base = "Tarrock";
  const std::uint32_t name[] = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(base))};
  result = Call(cargo, UNIQUE_VESSEL_NAME, name, 1, false);
  ExpectBalanced(result, "MakeUniqueVesselName");
  char* unique = reinterpret_cast<char*>(static_cast<std::uintptr_t>(result.eax));
  Expect(unique != nullptr && std::strcmp(unique, "Tarrock2") == 0,
         "MakeUniqueVesselName: Tarrock2 beside Tarrock1");
  std::free(unique);

  VESSELSTATUS2 status{};
  status.version = 2;
  std::uint32_t orientation[3] = {
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&status))};
  PushDouble(orientation + 1, 1.5);
  ExpectBalanced(Call(cargo, SET_GROUND_ORIENTATION, orientation, 3, false),
                 "SetGroundOrientation");
  Expect(status.vrot.x == 1.5, "SetGroundOrientation: the height in vrot.x");
}

// The host's callbacks that Tarrock overrides, at their places in the host's callback order.
constexpr int SET_CLASS_CAPS = 0;
constexpr int POST_STEP = 7;

// The host calls its callbacks on the VESSEL2 view, whose table pointer leads the object; the
// VESSEL part, which has no virtual operations, comes after it in the Microsoft ABI.
void CheckHostSlots(VESSEL2* object) {
  const std::uint32_t noConfiguration[] = {0};
  ExpectBalanced(Call(object, SET_CLASS_CAPS, noConfiguration, 1, false), "clbkSetClassCaps");
  std::uint32_t times[6];
  PushDouble(times, 10.0);
  PushDouble(times + 2, 0.1);
  PushDouble(times + 4, 51544.5);
  ExpectBalanced(Call(object, POST_STEP, times, 6, false), "clbkPostStep");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || _chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: calling_conventions_x86 <host root> <module file>\n");
    return 2;
  }
  // Every line out before a crash could lose it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // The checker itself: a callee that does not pop its argument leaves the stack 4 bytes lower.
  const std::uint32_t one[] = {7};
  CallResult probe{};
  standin_checked_call(reinterpret_cast<const void*>(&LeavesItsArgument), nullptr, one, 1, 0,
                       &probe);
  Expect(probe.stackShift == -4 && probe.eax == 7,
         "the checker sees an argument left on the stack");

  standin::VesselModule module(argv[2]);
  if (!module.Loaded()) {
    std::printf("FAIL %s\n", module.Error().c_str());
    return 1;
  }
  const OBJHANDLE vessel = standin::CreateVessel("Tarrock1");
  VESSEL* object = module.ovcInit(vessel, 1);
  CheckHostSlots(static_cast<VESSEL2*>(object));
  const StandinCargoService* service = standin::CargoService();
  if (service == nullptr || service->cargoCount() != 1) {
    std::printf("FAIL the vessel is not registered with the cargo service\n");
    return 1;
  }
  CheckCargoSlots(service->cargoAt(0), vessel);
  module.ovcExit(object);
  standin::DeleteVessel(vessel);
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
