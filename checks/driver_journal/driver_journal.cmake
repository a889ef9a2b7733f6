# Runs the driver through the module's life, each fatal path and each allocation of a vessel's
# creation failing in turn, and compares its journal with the record, or writes the record.
#
# cmake [-DEMULATOR=<word|word...>] -DDRIVER=<driver> -DHOST_ROOT=<root> -DFIXTURES=<service fixtures>
#       -DMODULE=<module from the root> -DMODULE_FROM_FIXTURE=<module from a fixture folder>
#       -DRECORD=<file> [-DWRITE=ON] -P driver_journal.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
set(journal "")
# name;working folder;module path;mode
set(runs
  "life|${HOST_ROOT}|${MODULE}|life"
  "no library|${FIXTURES}/NoLibrary|${MODULE_FROM_FIXTURE}|fatal"
  "no AddCustomCargo|${FIXTURES}/NoAddCustomCargo|${MODULE_FROM_FIXTURE}|fatal"
  "no DeleteCustomCargo|${FIXTURES}/NoDeleteCustomCargo|${MODULE_FROM_FIXTURE}|fatal"
  "throwing AddCustomCargo|${FIXTURES}/ThrowingAddCustomCargo|${MODULE_FROM_FIXTURE}|throwing"
  "out of memory|${HOST_ROOT}|${MODULE}|out-of-memory")
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" run "${run}")
  list(GET run 0 name)
  list(GET run 1 folder)
  list(GET run 2 module)
  list(GET run 3 mode)
  file(REMOVE ${folder}/Host.log)
  execute_process(COMMAND ${emulator} ${DRIVER} . ${module} ${mode} WORKING_DIRECTORY ${folder}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  # Addresses differ from run to run and between the builds.
  string(REGEX REPLACE "0x[0-9a-f]+" "0x?" output "${output}")
  if(result STREQUAL "0")
    set(ended "zero")
  else()
    set(ended "non-zero")
  endif()
  set(log "none")
  if(EXISTS ${folder}/Host.log)
    file(READ ${folder}/Host.log log)
    string(STRIP "${log}" log)
  endif()
  string(APPEND journal "== ${name}\n${output}exit status: ${ended}\nHost.log: ${log}\n")
endforeach()

if(WRITE)
  file(WRITE ${RECORD} "${journal}")
  return()
endif()

# A decimal number as its first 17 significant digits, an integer, and the decimal exponent of
# the first digit.
set(number_pattern "-?[0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?")
function(decompose number out_digits out_exponent)
  string(REGEX MATCH "^(-?)([0-9]+)\\.?([0-9]*)(e([-+][0-9]+))?$" parts "${number}")
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  set(digits "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  set(power 0)
  if(CMAKE_MATCH_5)
    math(EXPR power "${CMAKE_MATCH_5}")
  endif()
  string(LENGTH "${whole}" point)
  string(LENGTH "${digits}" length)
  string(REGEX REPLACE "^0+" "" digits "${digits}")
  if(digits STREQUAL "")
    set(${out_digits} 0 PARENT_SCOPE)
    set(${out_exponent} 0 PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "${digits}" significant)
  math(EXPR exponent "${point} - 1 - (${length} - ${significant}) + ${power}")
  string(APPEND digits "00000000000000000")
  string(SUBSTRING "${digits}" 0 17 digits)
  string(REGEX REPLACE "^0+([0-9])" "\\1" digits "${digits}")
  set(${out_digits} "${sign}${digits}" PARENT_SCOPE)
  set(${out_exponent} ${exponent} PARENT_SCOPE)
endfunction()

# Two lines agree when they are equal, or equal but for numbers that differ by at most 100 in the
# 17th significant digit: a few units in the last place of a double, where the C runtimes'
# mathematical functions round differently. Those are listed, not failed.
function(agree seen recorded out)
  set(${out} OFF PARENT_SCOPE)
  string(REGEX REPLACE "${number_pattern}" "#" seen_shape "${seen}")
  string(REGEX REPLACE "${number_pattern}" "#" recorded_shape "${recorded}")
  if(NOT seen_shape STREQUAL recorded_shape)
    return()
  endif()
  string(REGEX MATCHALL "${number_pattern}" seen_numbers "${seen}")
  string(REGEX MATCHALL "${number_pattern}" recorded_numbers "${recorded}")
  foreach(a b IN ZIP_LISTS seen_numbers recorded_numbers)
    decompose(${a} a_digits a_exponent)
    decompose(${b} b_digits b_exponent)
    if(NOT a_exponent EQUAL b_exponent)
      return()
    endif()
    math(EXPR difference "${a_digits} - ${b_digits}")
    if(difference GREATER 100 OR difference LESS -100)
      return()
    endif()
  endforeach()
  set(${out} ON PARENT_SCOPE)
endfunction()

file(READ ${RECORD} recorded)
string(REPLACE "\n" ";" seen_lines "${journal}")
string(REPLACE "\n" ";" recorded_lines "${recorded}")
list(LENGTH seen_lines seen_count)
list(LENGTH recorded_lines recorded_count)
set(line 0)
set(rounding 0)
foreach(seen_line recorded_line IN ZIP_LISTS seen_lines recorded_lines)
  math(EXPR line "${line} + 1")
  if(seen_line STREQUAL recorded_line)
    continue()
  endif()
  agree("${seen_line}" "${recorded_line}" close)
  if(NOT close)
    message(FATAL_ERROR "the journal differs from ${RECORD} first at line ${line}:\n"
      "  recorded: ${recorded_line}\n  seen:     ${seen_line}\n"
      "(${seen_count} lines seen, ${recorded_count} recorded)")
  endif()
  math(EXPR rounding "${rounding} + 1")
  message("line ${line} differs in the last digits only:\n"
    "  recorded: ${recorded_line}\n  seen:     ${seen_line}")
endforeach()
if(NOT seen_count EQUAL recorded_count)
  message(FATAL_ERROR "the journal has ${seen_count} lines, the record ${recorded_count}")
endif()
message("${seen_count} lines, all equal to the record"
  " but ${rounding} that differ in the last digits of a number")
