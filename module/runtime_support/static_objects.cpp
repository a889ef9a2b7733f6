// The initializer table and atexit list of one binary, which Microsoft's static runtime keeps in
// each DLL and program.
#include "runtime_support/static_objects.h"

#include "runtime_support/c_names.h"

extern "C" {

typedef void(__cdecl* Initializer)();
typedef int(__cdecl* ExitFunction)();
struct OnexitTable {
  void* first;
  void* last;
  void* end;
};
int __cdecl _initialize_onexit_table(OnexitTable* table);
int __cdecl _register_onexit_function(OnexitTable* table, ExitFunction function);
int __cdecl _execute_onexit_table(OnexitTable* table);
void __cdecl _initterm(Initializer* first, Initializer* last);

// The compiler puts each binary's initializers between these markers, which the linker sorts by
// section name.
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)
__declspec(allocate(".CRT$XCA")) Initializer tarrock_initializers_begin[] = {nullptr};
__declspec(allocate(".CRT$XCZ")) Initializer tarrock_initializers_end[] = {nullptr};

}  // extern "C"

namespace {
// A DLL's static objects go when the DLL is unloaded, not when the process ends.
OnexitTable exitTable;
}  // namespace

// The compiler registers each static object's destructor here; the C runtime's atexit would run it
// at process exit, after the DLL is gone. A name of its own in C++: Wine's header declares atexit
// as an import.
extern "C" int __cdecl tarrock_atexit(void(__cdecl* function)()) __asm__(
    RUNTIME_SUPPORT_C_NAME(atexit));
extern "C" int __cdecl tarrock_atexit(void(__cdecl* function)()) {
  return _register_onexit_function(&exitTable, reinterpret_cast<ExitFunction>(function));
}

void runtime_support::BuildStaticObjects() {
  _initialize_onexit_table(&exitTable);
  _initterm(tarrock_initializers_begin, tarrock_initializers_end);
}

void runtime_support::DestroyStaticObjects() { _execute_onexit_table(&exitTable); }
