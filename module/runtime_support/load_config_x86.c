/* The image's load configuration, which Microsoft's static runtime supplies. On 32-bit x86 it
   points the loader at the table of the image's exception handlers (SafeSEH), which the linker
   builds; without it the linker marks the image NO_SEH and Windows refuses to run any handler of
   the image, ending the process at the first exception that passes through the module. C, not
   C++: the addresses must be constant data the loader reads, never work done at load time. */
#include <windows.h>

/* Made by the linker: the handlers' addresses, and their count as a symbol's address. */
extern const DWORD __safe_se_handler_table[];
extern const BYTE __safe_se_handler_count;

const IMAGE_LOAD_CONFIG_DIRECTORY32 _load_config_used = {
    .Size = sizeof(IMAGE_LOAD_CONFIG_DIRECTORY32),
    .SEHandlerTable = (DWORD)__safe_se_handler_table,
    .SEHandlerCount = (DWORD)&__safe_se_handler_count,
};
