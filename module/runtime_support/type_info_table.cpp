// type_info's table of virtual operations, which every type descriptor the compiler makes for
// exceptions and dynamic_cast points to.
namespace {
// A member function: on x86 it takes `this` in ECX (__thiscall); x86-64 has one convention.
#if defined(__i386__)
#define MEMBER_FUNCTION __thiscall
#else
#define MEMBER_FUNCTION
#endif
// type_info objects are made by the compiler and never deleted: the destructor has nothing to do.
void* MEMBER_FUNCTION TypeInfoDeletingDestructor(void* self, unsigned) { return self; }
}  // namespace

// type_info's table, which every compiler-made type descriptor points to.
extern "C" void* const tarrock_type_info_table[] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<void*>(&TypeInfoDeletingDestructor)};
