# The check of a host's own import library, against libraries made here by llvm-dlltool from the
# module's list of host functions, as it is and spelled otherwise.
#
# cmake -DCASE=<case> -DFUNCTIONS=<host_program.def> -DHEADERS=<module/host> -DWORK=<folder>
#       -DDLLTOOL=<llvm-dlltool> -DMACHINE=<i386|i386:x86-64> -DREADOBJ=<llvm-readobj>
#       -DUNDNAME=<llvm-undname> -DLINKER=<lld-link> -DLINK_MACHINE=<x86|x64>
#       -DCHECK=<cmake/HostImportLibrary.cmake>
#       [-DSOURCE_DIR=<project> -DBINARY_DIR=<build> for the cases that configure]
#       -P host_import_library_test.cmake
# Cases: equal, unsigned_result, vector_union, mutable_text, parameter_count, many_overloads,
# no_write_log, text_file, empty_file,
# folder, other_machine, virtual_as_data, members_renamed, with_another_program, program_names,
# unusable_paths, replaced_in_place, configure_stops, builds_against_it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/module_build.cmake)
find_program(LIB NAMES llvm-lib llvm-lib-14 REQUIRED)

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
# matches <where>; lines matching <drop> left out; then the lines of `extra_exports`. For the file
# named by `program` (host.exe if unset) and llvm-dlltool's `machine` (MACHINE if unset).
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
  list(APPEND lines ${extra_exports})
  list(JOIN lines "\n" listed)
  file(WRITE ${WORK}/host.def "EXPORTS\n${listed}\n")
  if(NOT DEFINED program)
    set(program host.exe)
  endif()
  if(NOT DEFINED machine)
    set(machine ${MACHINE})
  endif()
  execute_process(COMMAND ${DLLTOOL} -m ${machine} -d ${WORK}/host.def -D ${program} -l ${library}
    RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "llvm-dlltool cannot make ${library}")
  endif()
  list(SORT changed)
  set(expected "${changed}" PARENT_SCOPE)
endfunction()

function(run_check library)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${library} -DFUNCTIONS=${WORK}/functions.txt
    -DHEADERS=${HEADERS} -DREADOBJ=${READOBJ} -DUNDNAME=${UNDNAME} -DLINKER=${LINKER}
    -DMACHINE=${LINK_MACHINE} -DPROBE=${WORK}/probe -DPROGRAM_FILE=${WORK}/program.txt -DREPORT_FILE=${WORK}/report.txt -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  file(READ ${WORK}/report.txt report)
  file(READ ${WORK}/program.txt program)
  set(result "${result}" PARENT_SCOPE)
  set(report "${report}" PARENT_SCOPE)
  set(program "${program}" PARENT_SCOPE)
endfunction()

# A table's row "<left>|<right>", split at its last bar: the left side may hold a semicolon.
function(split_row row left right)
  string(FIND "${row}" "|" bar REVERSE)
  string(SUBSTRING "${row}" 0 ${bar} first)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${row}" ${bar} -1 second)
  set(${left} "${first}" PARENT_SCOPE)
  set(${right} "${second}" PARENT_SCOPE)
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
elseif(CASE STREQUAL "parameter_count")
  make_library(${library} "^[?]AddMesh@" "@@@Z$" "@@H@Z" "")
  string(CONCAT must_say "differs in the parameters: \\(char const \\*, struct VECTOR3 const \\*\\) "
    "here, \\(char const \\*, struct VECTOR3 const \\*, int\\) in the host's library\n")
elseif(CASE STREQUAL "many_overloads")
  # A name overloaded 36 times, none of them ours: ten are shown, and how many more there are.
  list(FILTER ours INCLUDE REGEX "^[?]AddMesh@")
  string(REGEX REPLACE "@Z$" "" stem "${ours}")
  set(extra_exports)
  foreach(first H I J K M N)
    foreach(second H I J K M N)
      list(APPEND extra_exports "  ${stem}${first}${second}@Z")
    endforeach()
  endforeach()
  file(STRINGS ${FUNCTIONS} ours REGEX "^  [?]")
  list(TRANSFORM ours STRIP)
  make_library(${library} "" "" "" "^[?]AddMesh@")
  set(must_say "\n    in the host's library:  26 more of that name\n")
elseif(CASE STREQUAL "no_write_log")
  make_library(${library} "" "" "" "^[?]oapiWriteLog@")
  set(must_say "in the host's library:  no function of that name")
elseif(CASE STREQUAL "text_file")
  file(WRITE ${library} "not a library\n")
elseif(CASE STREQUAL "empty_file")
  file(WRITE ${library} "")
elseif(CASE STREQUAL "folder")
  file(MAKE_DIRECTORY ${library})
  set(must_say "^TARROCK_HOST_IMPORT_LIBRARY: [^\n]*host.lib is a folder, not an import library[.]$")
elseif(CASE STREQUAL "other_machine")
  if(MACHINE STREQUAL "i386")
    set(machine i386:x86-64)
    set(must_say "is a library for x86_64, and this build is for i386: [^\n]*windows-msvc[.]$")
  else()
    set(machine i386)
    set(must_say "is a library for i386, and this build is for x86_64: [^\n]*windows-msvc-x86[.]$")
  endif()
  make_library(${library} "" "" "" "")
  set(expected)
  string(PREPEND must_say "^TARROCK_HOST_IMPORT_LIBRARY: [^\n]*host.lib ")
elseif(CASE STREQUAL "virtual_as_data")
  # A callback exported as data: the module's table of virtual functions needs its call stub.
  make_library(${library} "^[?]clbkADCtrlMode@" "(.+)" "\\1 DATA" "")
  set(expected)
  string(CONCAT must_say "exports as data what the module's tables of virtual functions point "
    "at, and so need as functions: public: virtual void __[a-z]+ "
    "VESSEL2::clbkADCtrlMode\\(unsigned long\\)[.]$")
elseif(CASE STREQUAL "members_renamed")
  # Archived again, the members take other names; the import records keep the program's.
  set(program HOST.EXE)
  make_library(${WORK}/made.lib "" "" "" "")
  execute_process(COMMAND ${LIB} /out:${library} ${WORK}/made.lib RESULT_VARIABLE archived)
  set(accept HOST.EXE)
elseif(CASE STREQUAL "with_another_program")
  # A host's kit may bundle other files' functions in one library: only the module's count.
  file(WRITE ${WORK}/gui.def "EXPORTS\n  ?Show@Panel@@QAEXXZ\n")
  execute_process(COMMAND ${DLLTOOL} -m ${MACHINE} -d ${WORK}/gui.def -D gui.dll
    -l ${WORK}/gui.lib)
  make_library(${WORK}/made.lib "" "" "" "")
  execute_process(COMMAND ${LIB} /out:${library} ${WORK}/made.lib ${WORK}/gui.lib)
  set(accept host.exe)
elseif(CASE STREQUAL "program_names")
  # What the import table can hold as the host program's name: a name of its own, no path.
  include(${CHECK})
  set(names "host.exe|" "HOST.EXE|" "My Host.exe|" "host.v2.exe|"
    "../host.exe|without a folder" "sub/host.exe|without a folder"
    "C:\\Games\\host.exe|without a folder" "hôst.exe|plain ASCII"
    "host|its extension" "host.|its extension" ".exe|its extension" "|its extension"
    "host?.exe|none of the characters")
  string(REPEAT "h" 252 long)
  list(APPEND names "${long}.exe|at most 255" "${long}.ex|")
  foreach(row IN LISTS names)
    split_row("${row}" name problem)
    tarrock_host_program_problem("${name}" said)
    if(problem AND NOT said MATCHES "${problem}")
      message(FATAL_ERROR "'${name}': said '${said}', not that it ${problem}")
    elseif(NOT problem AND said)
      message(FATAL_ERROR "'${name}' refused: ${said}")
    endif()
  endforeach()
  return()
elseif(CASE STREQUAL "unusable_paths")
  # Paths CMake itself mangles: each stops configuring with one line, before anything is linked.
  make_library(${library} "" "" "" "")
  string(ASCII 59 semicolon)
  set(odd "${WORK}/semi${semicolon}colon")
  file(MAKE_DIRECTORY "${odd}")
  file(COPY_FILE ${library} "${odd}/host.lib")
  foreach(row "TARROCK_HOST_IMPORT_LIBRARY=${odd}/host.lib|has a semicolon"
      "TARROCK_HOST_IMPORT_LIBRARY=${WORK}/in[square${semicolon}brackets]/host.lib|has a semicolon"
      "TARROCK_HOST_IMPORT_LIBRARY=${WORK}/co:lon/host.lib|has a colon"
      "TARROCK_HOST_IMPORT_LIBRARY:STRING=host.lib|is a relative path"
      "TARROCK_HOST_PROGRAM=../host.exe|is not the host program's file name")
    split_row("${row}" setting words)
    configure_module_build(${WORK}/build configured errors "-D${setting}")
    file(REMOVE_RECURSE ${WORK}/build)
    if(configured EQUAL 0 OR NOT errors MATCHES "${words}")
      message(FATAL_ERROR "${setting}: configuring did not stop saying '${words}':\n${errors}")
    endif()
  endforeach()
  return()
elseif(CASE STREQUAL "replaced_in_place")
  # Checked and configured, then put back by an older copy that names another program: its time
  # asks for no new configure, so the build itself must stop before the module links it.
  make_library(${library} "" "" "" "")
  configure_module_build(${WORK}/build configured errors -DTARROCK_HOST_IMPORT_LIBRARY=${library})
  set(program other.exe)
  make_library(${library} "" "" "" "")
  execute_process(COMMAND touch -d "1 hour ago" ${library})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target Tarrock
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT configured EQUAL 0 OR built EQUAL 0
      OR NOT "${output}${errors}" MATCHES "is not the library that was checked when configuring")
    message(FATAL_ERROR "a library replaced in place went on to the link:\n${output}${errors}")
  endif()
  return()
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()

if(CASE STREQUAL "configure_stops" OR CASE STREQUAL "builds_against_it")
  # The whole project configured for this target with the host's library.
  set(build ${WORK}/build)
  configure_module_build(${build} configured errors -DTARROCK_HOST_IMPORT_LIBRARY=${library})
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
if(NOT accept)
  set(accept host.exe)
endif()
if(expected OR must_say OR CASE MATCHES "file$")
  if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a library that differs:\n${report}")
  endif()
else()
  if(NOT result EQUAL 0 OR NOT program STREQUAL accept)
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
