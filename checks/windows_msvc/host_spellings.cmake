# The host's declarations spell each type whose spelling is open (an unsigned 32-bit word, text the
# host only reads) through its one alias: a declaration that spells one directly would not follow
# the alias when it is changed to match a host's library. The status record is exempt: the host
# reads it by its bytes and no function's name spells its fields.
#
# cmake -DHEADERS=<module/host> -P host_spellings.cmake
cmake_minimum_required(VERSION 3.25)

set(open_spellings "std::uint32_t" "uint32_t" "unsigned int" "unsigned long" "const char ?[*]"
  "char const ?[*]")
file(GLOB headers ${HEADERS}/*.h)
list(FILTER headers EXCLUDE REGEX "/vessel_status\\.h$")
set(problems)
foreach(header IN LISTS headers)
  file(STRINGS ${header} lines)
  get_filename_component(name ${header} NAME)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Comments, and the aliases themselves.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "^using Host[A-Za-z0-9]+ = ")
      continue()
    endif()
    foreach(spelling IN LISTS open_spellings)
      if(code MATCHES "(^|[^A-Za-z0-9_:])(${spelling})")
        string(STRIP "${line}" line)
        list(APPEND problems "${name}:${number}: spells `${CMAKE_MATCH_2}` instead of its alias: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "  ${problems}")
endif()
