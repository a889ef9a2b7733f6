// A DLL's entry point, which Microsoft's static runtime would otherwise supply.
#include <windows.h>

#include "runtime_support/static_objects.h"

// Builds the DLL's static objects on load and destroys them on unload. The module itself has none
// (loading it runs no work of its own); the stand-in libraries do.
extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    runtime_support::BuildStaticObjects();
  } else if (reason == DLL_PROCESS_DETACH) {
    runtime_support::DestroyStaticObjects();
  }
  return TRUE;
}
