// type_info's table of virtual operations, which every type descriptor the compiler makes for
// exceptions and dynamic_cast points to.
#include <typeinfo>

// type_info objects are made by the compiler and never deleted: the destructor has nothing to do.
std::type_info::~type_info() {}

namespace {
void* __cdecl TypeInfoDeletingDestructor(void* self, unsigned) { return self; }
}  // namespace

// type_info's table, which every compiler-made type descriptor points to.
extern "C" void* const tarrock_type_info_table[] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<void*>(&TypeInfoDeletingDestructor)};
