# Reading a Windows PE file with MinGW-w64's binutils, for checks that run on the build machine.
# Needs OBJDUMP and NM set to the target's objdump and nm.
cmake_minimum_required(VERSION 3.25)

function(pe_run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# The names in the file's export table, as objdump -p lists them, undecorated or not.
function(pe_exports file out)
  pe_run(dump ${OBJDUMP} -p ${file})
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t\\[ *[0-9]+\\] [^\n]*\n)*"
    table "${dump}")
  string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" entries "${table}")
  set(names)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${entry}")
    list(APPEND names "${name}")
  endforeach()
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The libraries the file imports from, by the names it gives them.
function(pe_imported_libraries file out)
  pe_run(dump ${OBJDUMP} -p ${file})
  string(REGEX MATCHALL "DLL Name: [^\n]+" entries "${dump}")
  string(REPLACE "DLL Name: " "" names "${entries}")
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# For every address nm gives a symbol, a variable <prefix>_<address> holding the names there;
# and <prefix>_<name> holding the address of each name. Addresses are 16 lowercase hex digits.
macro(pe_symbols file prefix)
  pe_run(pe_symbols_listing ${NM} ${file})
  string(REPLACE "\n" ";" pe_symbols_lines "${pe_symbols_listing}")
  foreach(pe_symbols_line IN LISTS pe_symbols_lines)
    if(pe_symbols_line MATCHES "^([0-9a-f]+) . (.+)$")
      list(APPEND ${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(${prefix}_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
    endif()
  endforeach()
endmacro()

# The 64-bit little-endian words stored from address start up to stop, as objdump -s shows the
# file's contents; addresses and words as 16 lowercase hex digits.
function(pe_words file start stop out)
  pe_run(dump ${OBJDUMP} -s --start-address=0x${start} --stop-address=0x${stop} ${file})
  string(REGEX MATCHALL "\n [0-9a-f]+( [0-9a-f]+)+" lines "${dump}")
  set(bytes "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n [0-9a-f]+ " "" words "${line}")
    string(REPLACE " " "" words "${words}")
    string(APPEND bytes "${words}")
  endforeach()
  string(LENGTH "${bytes}" length)
  set(words)
  set(offset 0)
  while(offset LESS length)
    set(word "")
    foreach(byte RANGE 7)
      math(EXPR at "${offset} + 2 * ${byte}")
      string(SUBSTRING "${bytes}" ${at} 2 digits)
      string(PREPEND word "${digits}")
    endforeach()
    list(APPEND words ${word})
    math(EXPR offset "${offset} + 16")
  endwhile()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()
