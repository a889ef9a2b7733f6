// A program's entry point, which Microsoft's static runtime would otherwise supply: the driver's.
#include <cstdlib>

#include "runtime_support/c_names.h"
#include "runtime_support/static_objects.h"

extern "C" {
int __cdecl _configure_narrow_argv(int mode);
int __cdecl _initialize_narrow_environment();
// The program's main, under a name of its own: C++ does not let a program call main.
int ProgramMain(int argc, char** argv) __asm__(RUNTIME_SUPPORT_C_NAME(main));
}

// The command line split as the C runtime splits it, the program's static objects built, main
// run, and its result the process's exit status, after the static objects are destroyed.
extern "C" int mainCRTStartup() {
  constexpr int UNEXPANDED_ARGUMENTS = 1;
  _configure_narrow_argv(UNEXPANDED_ARGUMENTS);
  _initialize_narrow_environment();
  runtime_support::BuildStaticObjects();
  const int status = ProgramMain(*__p___argc(), *__p___argv());
  runtime_support::DestroyStaticObjects();
  std::exit(status);
}
