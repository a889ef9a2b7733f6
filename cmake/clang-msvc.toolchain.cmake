# Cross-building for Windows in the Microsoft C++ ABI, the one a host built with Microsoft's
# compiler uses, from Debian's packages: clang for <arch>-pc-windows-msvc, lld-link, libc++'s
# headers (without its compiled library) and Wine's C runtime headers and import libraries.
# TARROCK_MSVC_ARCH chooses the target: i686 (32-bit x86, the users' host) or x86_64.
set(CMAKE_SYSTEM_NAME Windows)
set(TARROCK_MICROSOFT_ABI ON CACHE BOOL "Build in the Microsoft C++ ABI" FORCE)
# try_compile reads this file again and must see the same target.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARROCK_MSVC_ARCH)

if(TARROCK_MSVC_ARCH STREQUAL "i686")
  set(CMAKE_SYSTEM_PROCESSOR X86)
  set(tarrock_wine_arch i386)
  set(tarrock_debian_arch i386-linux-gnu)
  set(TARROCK_DLLTOOL_MACHINE i386)
  set(TARROCK_LINK_MACHINE x86)
  # SSE2 for floating point, as Microsoft's compiler targets by default (/arch:SSE2). Wine's
  # winnt.h defines inline, for x86 only, interlocked functions that clang has as builtins.
  set(tarrock_arch_flags "-march=pentium4 -mfpmath=sse")
  foreach(builtin _InterlockedAnd64 _InterlockedCompareExchangePointer _InterlockedExchangeAdd64
      _InterlockedExchangePointer _InterlockedIncrement64 _InterlockedDecrement64 _InterlockedOr64
      _InterlockedXor64)
    string(APPEND tarrock_arch_flags " -D${builtin}=wine${builtin}")
  endforeach()
elseif(TARROCK_MSVC_ARCH STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
  set(tarrock_wine_arch x86_64)
  set(tarrock_debian_arch x86_64-linux-gnu)
  set(TARROCK_DLLTOOL_MACHINE i386:x86-64)
  set(TARROCK_LINK_MACHINE x64)
  set(tarrock_arch_flags "")
else()
  message(FATAL_ERROR "TARROCK_MSVC_ARCH is i686 or x86_64, not '${TARROCK_MSVC_ARCH}'")
endif()
set(tarrock_triple ${TARROCK_MSVC_ARCH}-pc-windows-msvc)
find_program(CMAKE_C_COMPILER clang REQUIRED)
find_program(CMAKE_CXX_COMPILER clang++ REQUIRED)
set(CMAKE_C_COMPILER_TARGET ${tarrock_triple})
set(CMAKE_CXX_COMPILER_TARGET ${tarrock_triple})
find_program(CMAKE_AR NAMES llvm-ar llvm-ar-14 REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib llvm-ranlib-14 REQUIRED)
find_program(CMAKE_LINKER NAMES lld-link lld-link-14 REQUIRED)
find_program(TARROCK_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
find_program(TARROCK_READOBJ NAMES llvm-readobj llvm-readobj-14 REQUIRED)
find_program(TARROCK_UNDNAME NAMES llvm-undname llvm-undname-14 REQUIRED)

set(tarrock_wine_include /usr/include/wine/wine)
set(TARROCK_WINE_IMPORT_LIBRARIES /usr/lib/${tarrock_debian_arch}/wine/${tarrock_wine_arch}-windows
  CACHE PATH "Wine's PE import libraries (ucrtbase, vcruntime140, kernel32)")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
  OUTPUT_VARIABLE tarrock_resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${tarrock_wine_include}/msvcrt/stdlib.h OR NOT EXISTS /usr/include/c++/v1/vector
   OR NOT EXISTS ${TARROCK_WINE_IMPORT_LIBRARIES}/libucrtbase.a)
  message(FATAL_ERROR "the Microsoft ABI build for ${TARROCK_MSVC_ARCH} needs libwine-dev"
    " (libwine-dev:i386 for i686) and libc++-14-dev: scripts/install-deps")
endif()

# Only these headers: libc++'s, then headers of ours (what Wine's C headers lack, and the
# declarations of Microsoft's runtime that libc++ builds on: its exception classes, type_info and
# the allocation functions, in Microsoft's layout), then Wine's C runtime and Windows headers,
# then the compiler's own. No header of the build machine's. libc++ without its compiled library;
# Wine's winnt.h defines an inline _InterlockedCompareExchange128 that clang has as a builtin, so
# it is renamed.
# Function-local statics without the thread-safe-static helpers: everything runs on one thread.
set(tarrock_flags "-nostdinc -isystem /usr/include/c++/v1 \
-isystem ${CMAKE_CURRENT_LIST_DIR}/../module/runtime_support/include \
-isystem ${tarrock_wine_include}/msvcrt -isystem ${tarrock_wine_include}/windows \
-isystem ${tarrock_resource_dir}/include \
-D_LIBCPP_DISABLE_VISIBILITY_ANNOTATIONS -D_LIBCPP_DISABLE_EXTERN_TEMPLATE \
-D_InterlockedCompareExchange128=wine_InterlockedCompareExchange128 -fno-threadsafe-statics \
${tarrock_arch_flags}")
set(CMAKE_C_FLAGS_INIT "${tarrock_flags}")
set(CMAKE_CXX_FLAGS_INIT "${tarrock_flags}")

# lld-link with no default library: otherwise the driver asks for Microsoft's msvcrt(d).lib.
set(tarrock_link_flags "-fuse-ld=lld -nostdlib -Wl,-nodefaultlib -Wno-unused-command-line-argument")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${tarrock_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${tarrock_link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${tarrock_link_flags}")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs what this toolchain builds; cmake/Wine.cmake makes it the tests' emulator. A 32-bit
# build runs in a 32-bit prefix of its own, half the size of one with both halves.
if(TARROCK_MSVC_ARCH STREQUAL "i686")
  set(TARROCK_WINEARCH win32)
  find_program(TARROCK_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(TARROCK_WINESERVER NAMES wineserver32 PATHS /usr/lib/wine NO_DEFAULT_PATH)
else()
  find_program(TARROCK_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(TARROCK_WINE NAMES wine64 wine)
  find_program(TARROCK_WINESERVER NAMES wineserver64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(TARROCK_WINESERVER NAMES wineserver64 wineserver)
endif()

# A test program cannot link before the runtime support this tree builds exists.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
