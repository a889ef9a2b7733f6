# Import libraries for 32-bit x86 that lld-link accepts under /safeseh. Wine's i386 import
# libraries are archives of small stub objects that declare no exception handlers, so a link that
# builds a handler table refuses them. The same exports, written as a list and made into short
# import libraries by llvm-dlltool, carry no objects at all. Made once, when configuring.
#
# tarrock_short_import_library(<out-var> <wine-library-folder> <dll-name>)
function(tarrock_short_import_library out folder dll)
  set(wine_library ${folder}/lib${dll}.a)
  set(short_library ${CMAKE_BINARY_DIR}/import_libraries/lib${dll}.a)
  set(${out} ${short_library} PARENT_SCOPE)
  if(EXISTS ${short_library} AND NOT ${wine_library} IS_NEWER_THAN ${short_library})
    return()
  endif()
  find_program(TARROCK_NM NAMES llvm-nm llvm-nm-14 REQUIRED)
  execute_process(COMMAND ${TARROCK_NM} --defined-only -j ${wine_library}
    OUTPUT_VARIABLE symbols ERROR_QUIET RESULT_VARIABLE read)
  if(NOT read EQUAL 0)
    message(FATAL_ERROR "cannot read the exports of ${wine_library}")
  endif()
  # Each export has its import address symbol: __imp_ and then the name as C code links to it
  # (an underscore first, and @ with the argument bytes for __stdcall), or a C++ name as it is.
  string(REGEX MATCHALL "__imp_[^\n]+" imports "${symbols}")
  list(TRANSFORM imports REPLACE "^__imp__" "")
  list(TRANSFORM imports REPLACE "^__imp_[?]" "?")
  list(REMOVE_DUPLICATES imports)
  list(JOIN imports "\n" exports)
  set(definitions ${CMAKE_BINARY_DIR}/import_libraries/${dll}.def)
  file(WRITE ${definitions} "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
  # -k: a __stdcall function is imported by its name without the @ and its argument bytes.
  execute_process(
    COMMAND ${TARROCK_DLLTOOL} -m i386 -k -d ${definitions} -l ${short_library}
    RESULT_VARIABLE made ERROR_VARIABLE errors)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make ${short_library} from ${wine_library}: ${errors}")
  endif()
endfunction()
