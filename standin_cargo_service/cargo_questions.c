/* The cargo interface called by slot number. The Itanium C++ ABI puts `this` first, after the
   hidden result pointer of a record returned by value, which C passes the same way. */
#include "standin_cargo_service/cargo_questions.h"

/* A generic function pointer: each caller casts it back to the slot's real signature before
   calling it. */
typedef void (*Slot)(void);

/* Each position is a table index in declaration order, from 0 for SLOT_DESCRIPTION to 9 for
   SLOT_SET_GROUND_ORIENTATION. Inserting or reordering an entry shifts every later slot. */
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

/* The cargo's first word points to its table of slots, and the slot number indexes that table:
   slot 7 reads the eighth entry. There is no bounds check, so the cargo must be a live object with
   that table. */
static Slot SlotOf(void* cargo, int slot) { return (*(Slot**)cargo)[slot]; }

StandinCargoDescription standin_cargo_description(void* cargo) {
  /* The description comes back by value. The hidden result pointer goes ahead of `this`, and C
     passes a returned record the same way. */
  return ((StandinCargoDescription(*)(void*))SlotOf(cargo, SLOT_DESCRIPTION))(cargo);
}

void* standin_cargo_vessel(void* cargo) {
  return ((void* (*)(void*))SlotOf(cargo, SLOT_VESSEL))(cargo);
}

void* standin_cargo_attachment(void* cargo) {
  return ((void* (*)(void*))SlotOf(cargo, SLOT_ATTACHMENT))(cargo);
}

void standin_cargo_notify_a(void* cargo) { ((void (*)(void*))SlotOf(cargo, SLOT_NOTIFY_A))(cargo); }

void standin_cargo_notify_b(void* cargo) { ((void (*)(void*))SlotOf(cargo, SLOT_NOTIFY_B))(cargo); }

bool standin_cargo_query_a(void* cargo) {
  return ((bool (*)(void*))SlotOf(cargo, SLOT_QUERY_A))(cargo);
}

bool standin_cargo_query_b(void* cargo) {
  return ((bool (*)(void*))SlotOf(cargo, SLOT_QUERY_B))(cargo);
}

double standin_cargo_quantity(void* cargo, double amount) {
  return ((double (*)(void*, double))SlotOf(cargo, SLOT_QUANTITY))(cargo, amount);
}

char* standin_cargo_unique_vessel_name(void* cargo, const char* baseName) {
  return ((char* (*)(void*, const char*))SlotOf(cargo, SLOT_UNIQUE_VESSEL_NAME))(cargo, baseName);
}

void standin_cargo_set_ground_orientation(void* cargo, void* status, double height) {
  ((void (*)(void*, void*, double))SlotOf(cargo, SLOT_SET_GROUND_ORIENTATION))(cargo, status,
                                                                               height);
}
