# The check of a host's own import library, against libraries made here by llvm-dlltool from the
# module's list of host functions, as it is and spelled otherwise.
#
# cmake -DCASE=<case> -DFUNCTIONS=<host_program.def> -DHEADERS=<module/host> -DWORK=<folder>
#       -DDLLTOOL=<llvm-dlltool> -DMACHINE=<i386|i386:x86-64> -DREADOBJ=<llvm-readobj>
#       -DUNDNAME=<llvm-undname> -DCHECK=<cmake/HostImportLibrary.cmake>
#       [-DSOURCE_DIR=<project> -DBINARY_DIR=<build> for the cases that configure]
#       -P host_import_library_test.cmake
# Cases: equal, unsigned_result, vector_union, mutable_text, no_write_log, text_file, empty_file,
# configure_stops, builds_against_it.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${FUNCTIONS} ours REGEX "^  [?]")
list(TRANSFORM ours STRIP)

# "Class::name" or "name" of a mangled host function.
function(qualified_name mangled out)
  if(mangled MATCHES "^[?][?]0([A-Za-z0-9_]+)@@")
    set(${out} "${CMAKE_MATCH_1}::${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(mangled MATCHES "^[?]([A-Za-z0-9_]+)@([A-Za-z0-9_]+)@@")
    set(${out} "${CMAKE_MATCH_2}::${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(mangled MATCHES "^[?]([A-Za-z0-9_]+)@@")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# The host's library: our list with each line passed through REGEX REPLACE <from> <to> where it
# matches <where>; lines matching <drop> left out.
function(make_library library where from to drop)
  set(lines)
  set(changed)
  foreach(name IN LISTS ours)
    if(drop AND name MATCHES "${drop}")
      qualified_name("${name}" qualified)
      list(APPEND changed "${qualified}")
      continue()
    endif()
    if(where AND name MATCHES "${where}")
      string(REGEX REPLACE "${from}" "${to}" other "${name}")
      if(NOT other STREQUAL name)
        qualified_name("${name}" qualified)
        list(APPEND changed "${qualified}")
        set(name "${other}")
      endif()
    endif()
    list(APPEND lines "  ${name}")
  endforeach()
  list(JOIN lines "\n" listed)
  file(WRITE ${WORK}/host.def "EXPORTS\n${listed}\n")
  execute_process(COMMAND ${DLLTOOL} -m ${MACHINE} -d ${WORK}/host.def -D host.exe -l ${library}
    RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "llvm-dlltool cannot make ${library}")
  endif()
  list(SORT changed)
  set(expected "${changed}" PARENT_SCOPE)
endfunction()

function(run_check library)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${library} -DFUNCTIONS=${WORK}/functions.txt
    -DHEADERS=${HEADERS} -DREADOBJ=${READOBJ} -DUNDNAME=${UNDNAME}
    -DPROGRAM_FILE=${WORK}/program.txt -DREPORT_FILE=${WORK}/report.txt -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  file(READ ${WORK}/report.txt report)
  file(READ ${WORK}/program.txt program)
  set(result "${result}" PARENT_SCOPE)
  set(report "${report}" PARENT_SCOPE)
  set(program "${program}" PARENT_SCOPE)
endfunction()

# The functions a report names: its blocks start with the name, indented by two.
function(reported_names report out)
  string(REGEX MATCHALL "\n  [^ \n][^\n]*" names "${report}")
  list(TRANSFORM names STRIP)
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

list(JOIN ours "\n" listed)
file(WRITE ${WORK}/functions.txt "${listed}\n")
set(library ${WORK}/host.lib)
set(expected)
set(must_say)
if(CASE STREQUAL "equal" OR CASE STREQUAL "builds_against_it")
  make_library(${library} "" "" "" "")
elseif(CASE STREQUAL "unsigned_result" OR CASE STREQUAL "configure_stops")
  # The other spelling of the host's unsigned 32-bit word: unsigned int (I) for unsigned long (K).
  make_library(${library} "^[?]GetFlightStatus@" "K(XZ)$" "I\\1" "")
  set(must_say "the result: `unsigned long` here, `unsigned int` in the host's library"
    "host_types.h:[0-9]+:  using HostUnsigned32 = unsigned long;")
  if(CASE STREQUAL "configure_stops")
    # Two spellings otherwise: the unsigned word and the vector a union.
    set(unsigned_expected ${expected})
    file(STRINGS ${WORK}/host.def ours REGEX "^  [?]")
    list(TRANSFORM ours STRIP)
    make_library(${library} "UVECTOR3@@" "UVECTOR3@@" "TVECTOR3@@" "")
    list(APPEND expected ${unsigned_expected})
    list(SORT expected)
  endif()
elseif(CASE STREQUAL "vector_union")
  make_library(${library} "UVECTOR3@@" "UVECTOR3@@" "TVECTOR3@@" "")
  set(must_say "`struct VECTOR3 const &` here, `union VECTOR3 const &` in the host's library"
    "host_types.h:[0-9]+:  struct VECTOR3 {")
elseif(CASE STREQUAL "mutable_text")
  make_library(${library} "^[?]oapiWriteLog@" "BD@Z$" "AD@Z" "")
  set(must_say "parameter 1: `char const \\*` here, `char \\*` in the host's library"
    "host_types.h:[0-9]+:  using HostText = const char\\*;"
    "oapi.h:[0-9]+:  HOST_API void oapiWriteLog")
elseif(CASE STREQUAL "no_write_log")
  make_library(${library} "" "" "" "^[?]oapiWriteLog@")
  set(must_say "in the host's library:  no function of that name")
elseif(CASE STREQUAL "text_file")
  file(WRITE ${library} "not a library\n")
elseif(CASE STREQUAL "empty_file")
  file(WRITE ${library} "")
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()

if(CASE STREQUAL "configure_stops" OR CASE STREQUAL "builds_against_it")
  # The whole project configured for this target with the host's library.
  set(build ${WORK}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G "${GENERATOR}"
      --toolchain ${TOOLCHAIN} -DTARROCK_MSVC_ARCH=${ARCH} -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DTARROCK_BUILD_TESTS=OFF -DTARROCK_BUILD_FUZZERS=OFF -DTARROCK_BUILD_BENCHMARKS=OFF
      -DTARROCK_HOST_IMPORT_LIBRARY=${library}
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(CASE STREQUAL "configure_stops")
    if(configured EQUAL 0)
      message(FATAL_ERROR "configuring went through with a library that spells two things otherwise")
    endif()
    # CMake indents the message by two.
    string(REGEX REPLACE "\n  " "\n" report "${errors}")
    reported_names("${report}" seen)
    if(NOT seen STREQUAL expected)
      message(FATAL_ERROR "the report names [${seen}], not [${expected}]:\n${errors}")
    endif()
    message(STATUS "as a user sees it:\n${errors}")
    return()
  endif()
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring with a library equal to the module's list failed:\n${errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target Tarrock
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "the module does not build against the host's library:\n${output}${errors}")
  endif()
  execute_process(COMMAND ${READOBJ} --coff-imports ${build}/hostroot/Modules/Tarrock.dll
    OUTPUT_VARIABLE imports)
  # Each host function, and from which file the module imports it.
  string(REPLACE "\n" ";" lines "${imports}")
  set(program "")
  set(host_count 0)
  set(elsewhere)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^Name: (.*)$")
      set(program "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^Symbol: ([?][^ ]*)")
      if(program STREQUAL "host.exe")
        math(EXPR host_count "${host_count} + 1")
      else()
        list(APPEND elsewhere "${program}: ${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  list(LENGTH ours wanted)
  if(NOT host_count EQUAL wanted OR elsewhere)
    message(FATAL_ERROR "the module imports ${host_count} of its ${wanted} host functions from "
      "host.exe, the library's program; elsewhere: [${elsewhere}]")
  endif()
  return()
endif()

run_check(${library})
if(expected OR CASE MATCHES "file$")
  if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a library that differs:\n${report}")
  endif()
else()
  if(NOT result EQUAL 0 OR NOT program STREQUAL "host.exe")
    message(FATAL_ERROR "the check refused a library equal to the module's list (program "
      "'${program}'):\n${report}")
  endif()
endif()
if(CASE MATCHES "file$")
  if(NOT report MATCHES "^TARROCK_HOST_IMPORT_LIBRARY: .*host.lib is not a readable COFF import library[.]$")
    message(FATAL_ERROR "not one line that says the file is no import library:\n${report}")
  endif()
endif()
if(expected)
  reported_names("${report}" seen)
  if(NOT seen STREQUAL expected)
    message(FATAL_ERROR "the report names [${seen}], not [${expected}]:\n${report}")
  endif()
endif()
foreach(words IN LISTS must_say)
  if(NOT report MATCHES "${words}")
    message(FATAL_ERROR "the report does not say '${words}':\n${report}")
  endif()
endforeach()
