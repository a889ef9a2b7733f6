/* The cargo interface called by slot number. The Itanium C++ ABI puts `this` first, after the
   hidden result pointer of a record returned by value, which C passes the same way. Microsoft's
   passes `this` first and the result pointer second, for every record a member function returns,
   and gives the virtual destructor one slot where the Itanium ABI gives it two; the destructor's
   slots come last and the service never calls them. On 32-bit x86 Microsoft's member functions
   are __thiscall: `this` in ECX, the arguments on the stack, popped by the callee. */
#include "standin_cargo_service/cargo_questions.h"

#if defined(_MSC_VER) && defined(__i386__)
#define MEMBER __thiscall
#else
#define MEMBER
#endif

typedef void (*Slot)(void);

enum {
  SLOT_DESCRIPTION,
  SLOT_VESSEL,
  SLOT_ATTACHMENT,
  SLOT_NOTIFY_A,
  SLOT_NOTIFY_B,
  SLOT_QUERY_A,
  SLOT_QUERY_B,
  SLOT_QUANTITY,
  SLOT_UNIQUE_VESSEL_NAME,
  SLOT_SET_GROUND_ORIENTATION,
};

static Slot SlotOf(void* cargo, int slot) { return (*(Slot**)cargo)[slot]; }

/* Calls a slot that takes only `this`, with the integer result register already holding a
   pattern that no answer has: a slot that returns nothing then cannot pass for one that returns
   false or null by whatever happened to be left in that register. The slot returns straight to
   our caller. */
uintptr_t standin_call_poisoned(Slot slot, void* cargo);
#if defined(__i386__) && defined(_WIN32)
/* `this` into ECX; the slot takes nothing on the stack, so it returns straight to our caller, who
   pops the two arguments. */
__asm__(
    ".text\n"
    ".p2align 4\n"
    ".def _standin_call_poisoned; .scl 2; .type 32; .endef\n"
    ".globl _standin_call_poisoned\n"
    "_standin_call_poisoned:\n"
    "  movl 4(%esp), %edx\n"
    "  movl 8(%esp), %ecx\n"
    "  movl $0x5a5a5a5a, %eax\n"
    "  jmp *%edx\n");
#elif defined(__x86_64__) && defined(_WIN32)
__asm__(
    ".text\n"
    ".p2align 4\n"
    ".def standin_call_poisoned; .scl 2; .type 32; .endef\n"
    ".globl standin_call_poisoned\n"
    "standin_call_poisoned:\n"
    "  movq %rcx, %r11\n"
    "  movq %rdx, %rcx\n"
    "  movabsq $0x5a5a5a5a5a5a5a5a, %rax\n"
    "  jmp *%r11\n");
#elif defined(__x86_64__)
__asm__(
    ".text\n"
    ".p2align 4\n"
    ".globl standin_call_poisoned\n"
    ".hidden standin_call_poisoned\n"
    ".type standin_call_poisoned, @function\n"
    "standin_call_poisoned:\n"
    "  movq %rdi, %r11\n"
    "  movq %rsi, %rdi\n"
    "  movabsq $0x5a5a5a5a5a5a5a5a, %rax\n"
    "  jmp *%r11\n"
    ".size standin_call_poisoned, .-standin_call_poisoned\n");
#else
/* Elsewhere the call is a plain one. */
uintptr_t standin_call_poisoned(Slot slot, void* cargo) {
  return (uintptr_t)((void* (*)(void*))slot)(cargo);
}
#endif

/* A one-byte truth value: only the low byte of the result register is the answer. */
static bool TruthOf(uintptr_t result) { return (uint8_t)result != 0; }

StandinCargoDescription standin_cargo_description(void* cargo) {
#if defined(_MSC_VER)
  StandinCargoDescription result;
  typedef StandinCargoDescription*(MEMBER * DescriptionInto)(void* self,
                                                             StandinCargoDescription* result);
  ((DescriptionInto)SlotOf(cargo, SLOT_DESCRIPTION))(cargo, &result);
  return result;
#else
  return ((StandinCargoDescription(*)(void*))SlotOf(cargo, SLOT_DESCRIPTION))(cargo);
#endif
}

void* standin_cargo_vessel(void* cargo) {
  return (void*)standin_call_poisoned(SlotOf(cargo, SLOT_VESSEL), cargo);
}

void* standin_cargo_attachment(void* cargo) {
  return (void*)standin_call_poisoned(SlotOf(cargo, SLOT_ATTACHMENT), cargo);
}

void standin_cargo_notify_a(void* cargo) {
  ((void(MEMBER*)(void*))SlotOf(cargo, SLOT_NOTIFY_A))(cargo);
}

void standin_cargo_notify_b(void* cargo) {
  ((void(MEMBER*)(void*))SlotOf(cargo, SLOT_NOTIFY_B))(cargo);
}

bool standin_cargo_query_a(void* cargo) {
  return TruthOf(standin_call_poisoned(SlotOf(cargo, SLOT_QUERY_A), cargo));
}

bool standin_cargo_query_b(void* cargo) {
  return TruthOf(standin_call_poisoned(SlotOf(cargo, SLOT_QUERY_B), cargo));
}

double standin_cargo_quantity(void* cargo, double amount) {
  return ((double(MEMBER*)(void*, double))SlotOf(cargo, SLOT_QUANTITY))(cargo, amount);
}

char* standin_cargo_unique_vessel_name(void* cargo, const char* baseName) {
  return ((char*(MEMBER*)(void*, const char*))SlotOf(cargo, SLOT_UNIQUE_VESSEL_NAME))(cargo,
                                                                                      baseName);
}

void standin_cargo_set_ground_orientation(void* cargo, void* status, double height) {
  ((void(MEMBER*)(void*, void*, double))SlotOf(cargo, SLOT_SET_GROUND_ORIENTATION))(cargo, status,
                                                                                    height);
}
