# Makes the archives, or unpacks one and checks it as a user would receive it: exactly the
# expected files, the module's exports, no search path into the build machine and no path of the
# build tree in any binary.
#
# cmake -DSTEP=make -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DPACKAGES=<folder> -P ...
# cmake -DSTEP=check -DARCHIVE=<file> -DFILES=<relative paths> -DMODULE=<relative path or empty>
#       -DFORMAT=ELF|PE -DBUILD_PATHS=<paths> -DHOST_LIBRARY=<file name> -DREADELF=... -DNM=...
#       -DOBJDUMP=... -P ...
# FILES and BUILD_PATHS are separated by |. HOST_LIBRARY is the library that the host has loaded
# before anything of the archive.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/PeFile.cmake)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${ARCHIVE}: ${text}")
endfunction()

if(STEP STREQUAL "make")
  file(REMOVE_RECURSE ${PACKAGES})
  execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${PACKAGES} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed")
  endif()
  return()
endif()

string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" BUILD_PATHS "${BUILD_PATHS}")
set(unpacked ${ARCHIVE}.unpacked)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ARCHIVE} WORKING_DIRECTORY ${unpacked}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("cannot be unpacked")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${unpacked} ${unpacked}/*)
list(SORT files)
set(expected ${FILES})
list(SORT expected)
if(NOT files STREQUAL expected)
  list(JOIN files ", " files_text)
  list(JOIN expected ", " expected_text)
  fail("holds [${files_text}], not [${expected_text}]")
endif()

if(MODULE)
  if(FORMAT STREQUAL "PE")
    pe_exports(${unpacked}/${MODULE} exports)
  else()
    execute_process(COMMAND ${NM} -D --defined-only ${unpacked}/${MODULE}
      OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    string(REGEX MATCHALL "[^ \n]+\n" exports "${listing}")
    string(REPLACE "\n" "" exports "${exports}")
    list(SORT exports)
  endif()
  if(NOT exports STREQUAL "ovcExit;ovcInit")
    list(JOIN exports ", " exports)
    fail("the module exports [${exports}], not exactly [ovcExit, ovcInit]")
  endif()
endif()

# A Windows program or library finds what it imports among Windows' own libraries, beside itself,
# or loaded already (the host's library); the compiler's runtime libraries are linked in. Anything
# else would have to ship beside it.
if(FORMAT STREQUAL "PE")
  string(TOLOWER "${HOST_LIBRARY}" host_library)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.(dll|exe)$")
      continue()
    endif()
    get_filename_component(folder ${file} DIRECTORY)
    set(beside)
    foreach(other IN LISTS files)
      get_filename_component(other_folder ${other} DIRECTORY)
      if(other_folder STREQUAL folder)
        get_filename_component(name ${other} NAME)
        string(TOLOWER ${name} name)
        list(APPEND beside ${name})
      endif()
    endforeach()
    pe_imported_libraries(${unpacked}/${file} imports)
    string(TOLOWER "${imports}" imports)
    list(REMOVE_ITEM imports kernel32.dll msvcrt.dll ${host_library} ${beside})
    if(imports)
      list(JOIN imports ", " imports)
      fail("${file} needs libraries that would have to ship beside it: ${imports}")
    endif()
  endforeach()
endif()

foreach(file IN LISTS files)
  if(FORMAT STREQUAL "ELF")
    execute_process(COMMAND ${READELF} -d ${unpacked}/${file} OUTPUT_VARIABLE dynamic)
    string(REGEX MATCHALL "\\((RPATH|RUNPATH)\\)[^\n]*\\[[^]]*\\]" paths "${dynamic}")
    foreach(path IN LISTS paths)
      string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" path "${path}")
      string(REPLACE ":" ";" path "${path}")
      foreach(entry IN LISTS path)
        if(NOT entry MATCHES "^\\$ORIGIN(/|$)")
          fail("${file} searches ${entry} for libraries, "
            "where only \$ORIGIN-relative paths may ship")
        endif()
      endforeach()
    endforeach()
  endif()
  foreach(build_path IN LISTS BUILD_PATHS)
    file(STRINGS ${unpacked}/${file} found)
    foreach(text IN LISTS found)
      string(FIND "${text}" "${build_path}" at)
      if(NOT at EQUAL -1)
        fail("${file} names ${build_path}: ${text}")
      endif()
    endforeach()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${unpacked})
