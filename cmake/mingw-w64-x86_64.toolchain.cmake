# Cross-building for 64-bit Windows with MinGW-w64's GCC, in its posix-threads variant (the one
# whose C++ runtime has std::thread and std::mutex), from Debian's packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARROCK_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${TARROCK_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${TARROCK_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${TARROCK_MINGW_TRIPLET}-windres REQUIRED)
# The binutils of the triplet: CMake cannot derive their prefix from the "-posix" compiler names.
foreach(tool AR RANLIB NM OBJDUMP OBJCOPY STRIP)
  string(TOLOWER ${tool} program)
  find_program(CMAKE_${tool} ${TARROCK_MINGW_TRIPLET}-${program} REQUIRED)
endforeach()

# Libraries, headers and packages come from the target's own folder only, never the build
# machine's: a Linux header on the include path would silently break the Windows build.
set(CMAKE_FIND_ROOT_PATH /usr/${TARROCK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC runtime, the C++ runtime and winpthread linked into each binary: a DLL or program of
# ours then needs nothing beside it but Windows' own libraries (KERNEL32, msvcrt).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Wine runs what this toolchain builds; cmake/Wine.cmake makes it the tests' emulator.
find_program(TARROCK_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TARROCK_WINE NAMES wine64 wine)
find_program(TARROCK_WINESERVER NAMES wineserver64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TARROCK_WINESERVER NAMES wineserver64 wineserver)
