# The module file as the host meets it on Windows: its name, its exports, and no code of its own
# run on loading. binutils are programs of the build machine, so these checks run there, not
# under Wine; they are the Windows side of module_binary_test.cpp.
#
# cmake -DCHECK=<check> -DMODULE=<dll> -DEMPTY_LIBRARY=<dll> -DOBJDUMP=<objdump> -DNM=<nm>
#       -P module_binary_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/PeFile.cmake)

# What Windows and the MinGW start-up code run when a DLL is loaded, a thread starts or ends, or
# the DLL is unloaded: the TLS callbacks, the C and C++ initializer tables, and the lists of
# constructors and destructors. Each list's entries by the symbol names at their addresses.
function(start_up_code file prefix)
  pe_symbols(${file} symbol)
  set(ranges
    "tls_callbacks:__xl_a:__xl_z"
    "c_initializers:__xi_a:__xi_z"
    "cxx_initializers:__xc_a:__xc_z"
    "pre_terminators:__xp_a:__xp_z"
    "terminators:__xt_a:__xt_z"
    "constructors:__CTOR_LIST__:__DTOR_LIST__"
    "destructors:__DTOR_LIST__:")
  set(lists)
  foreach(range IN LISTS ranges)
    string(REPLACE ":" ";" range "${range}")
    list(GET range 0 list_name)
    list(GET range 1 first)
    list(GET range 2 last)
    if(NOT DEFINED symbol_${first})
      continue()
    endif()
    set(start ${symbol_${first}})
    if(last STREQUAL "")
      # The destructor list runs from its marker to its terminating zero.
      math(EXPR stop "0x${start} + 0x200" OUTPUT_FORMAT HEXADECIMAL)
      string(SUBSTRING ${stop} 2 -1 stop)
    else()
      set(stop ${symbol_${last}})
    endif()
    pe_words(${file} ${start} ${stop} words)
    set(entries)
    set(started OFF)
    foreach(word IN LISTS words)
      if(word STREQUAL "ffffffffffffffff")
        set(started ON)  # a constructor or destructor list's leading marker
        continue()
      endif()
      if(word MATCHES "^0+$")
        if(started)
          break()
        endif()
        continue()
      endif()
      if(DEFINED symbol_${word})
        # Section symbols (.text) say only where the code lies; they name it when nothing else does.
        set(names ${symbol_${word}})
        list(FILTER names EXCLUDE REGEX "^\\.")
        if(NOT names)
          set(names ${symbol_${word}})
        endif()
        list(SORT names)
        string(REPLACE ";" "|" names "${names}")
      else()
        set(names "unnamed code at ${word}")
      endif()
      list(APPEND entries "${list_name}: ${names}")
    endforeach()
    list(APPEND lists ${entries})
  endforeach()
  set(${prefix} "${lists}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "FileHasNoLibPrefix")
  get_filename_component(name ${MODULE} NAME)
  if(NOT name STREQUAL "Tarrock.dll")
    message(FATAL_ERROR "the module is ${name}, not Tarrock.dll")
  endif()

elseif(CHECK STREQUAL "ExportsExactlyTheTwoEntryPoints")
  pe_exports(${MODULE} exports)
  if(NOT exports STREQUAL "ovcExit;ovcInit")
    message(FATAL_ERROR "the module exports [${exports}], not exactly [ovcExit;ovcInit]")
  endif()

elseif(CHECK STREQUAL "LoadingAndUnloadingRunNoCodeOfTheModule")
  start_up_code(${MODULE} module)
  start_up_code(${EMPTY_LIBRARY} empty)
  if(NOT empty)
    message(FATAL_ERROR "no start-up code found even in the empty library: the reading is broken")
  endif()
  # The module links the C++ runtime in; two parts of it come with start-up code of their own:
  # libstdc++'s emergency pool for exceptions (its constructor reserves the pool) and winpthread's
  # callback that ends a thread's keys.
  set(runtime_entries
    "constructors: .text.startup._GLOBAL__sub_I__ZN9__gnu_cxx9__freeresEv"
    "tls_callbacks: __dyn_tls_pthread")
  set(own ${module})
  list(REMOVE_ITEM own ${empty} ${runtime_entries})
  if(own)
    list(JOIN own "\n  " own)
    list(JOIN module "\n  " module)
    list(JOIN empty "\n  " empty)
    message(FATAL_ERROR "the module runs code of its own on loading or unloading:\n  ${own}\n"
      "all it runs:\n  ${module}\nwhat an empty library runs:\n  ${empty}")
  endif()
  # A function-local static object takes a guard, which the C++ runtime brings in.
  pe_symbols(${MODULE} symbol)
  if(DEFINED symbol___cxa_guard_acquire)
    message(FATAL_ERROR
      "the module has function-local static objects: it links __cxa_guard_acquire")
  endif()
  list(JOIN module "\n  " module)
  message(STATUS "the module's start-up code, the empty library's and the C++ runtime's only:\n  "
    "${module}")

else()
  message(FATAL_ERROR "unknown check '${CHECK}'")
endif()
