# Unpacks the Microsoft ABI build's user package and checks it as a user receives it: exactly the
# module and its note, the module's exports, the host program it imports from, which the note
# names, its version, and the debug file in the archive beside it, the one the module names.
# The archives are made by make_packages.cmake.
#
# cmake -DARCHIVE=<zip> -DDEBUG_ARCHIVE=<zip> -DHOST_PROGRAM=<name> -DREADOBJ=<llvm-readobj>
#       -DBINARY_CHECK=<module_binary_msvc.cmake> -DBUILD_TREE=<folder> -DVERSION=<x.y.z> -P ...
cmake_minimum_required(VERSION 3.25)

# Unpacks an archive into <archive>.unpacked and gives the files it holds.
function(unpack archive out)
  set(unpacked ${archive}.unpacked)
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${archive} WORKING_DIRECTORY ${unpacked}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${archive} cannot be unpacked")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${unpacked} ${unpacked}/*)
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

set(unpacked ${ARCHIVE}.unpacked)
unpack(${ARCHIVE} files)
if(NOT files STREQUAL "Modules/Tarrock.dll;Tarrock-host-program.txt")
  message(FATAL_ERROR "${ARCHIVE} holds [${files}], not the module and its note")
endif()
# The debug file is kept beside the package, not in it, and is the one the module names.
unpack(${DEBUG_ARCHIVE} debug_files)
if(NOT debug_files STREQUAL "Tarrock.pdb")
  message(FATAL_ERROR "${DEBUG_ARCHIVE} holds [${debug_files}], not the module's debug file")
endif()
get_filename_component(tools ${READOBJ} DIRECTORY)
find_program(PDBUTIL NAMES llvm-pdbutil llvm-pdbutil-14 HINTS ${tools} REQUIRED)
execute_process(COMMAND ${PDBUTIL} dump -summary ${DEBUG_ARCHIVE}.unpacked/Tarrock.pdb
  OUTPUT_VARIABLE summary)
string(REGEX MATCH "GUID: {([0-9A-F-]+)}" _ "${summary}")
set(pdb_guid "${CMAKE_MATCH_1}")
execute_process(COMMAND ${READOBJ} --coff-debug-directory ${unpacked}/Modules/Tarrock.dll
  OUTPUT_VARIABLE directory)
string(REGEX MATCH "PDBGUID: \\(([0-9A-F ]+)\\)" _ "${directory}")
string(REPLACE " " ";" bytes "${CMAKE_MATCH_1}")
# The GUID's first three fields are stored least significant byte first.
set(order 3 2 1 0 - 5 4 - 7 6 - 8 9 - 10 11 12 13 14 15)
set(module_guid "")
foreach(index IN LISTS order)
  if(index STREQUAL "-")
    string(APPEND module_guid "-")
  else()
    list(GET bytes ${index} byte)
    string(APPEND module_guid "${byte}")
  endif()
endforeach()
if(NOT pdb_guid OR NOT module_guid STREQUAL pdb_guid)
  message(FATAL_ERROR "the archived debug file ({${pdb_guid}}) is not the module's ({${module_guid}})")
endif()
# The project's version: in the image's header (major.minor) and in its version resource.
execute_process(COMMAND ${READOBJ} --file-headers ${unpacked}/Modules/Tarrock.dll
  OUTPUT_VARIABLE headers)
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" _ "${VERSION}")
if(NOT headers MATCHES "MajorImageVersion: ${CMAKE_MATCH_1}\n  MinorImageVersion: ${CMAKE_MATCH_2}\n")
  message(FATAL_ERROR "the image version is not ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
endif()
file(READ ${unpacked}/Modules/Tarrock.dll image HEX)
set(utf16 "")
string(LENGTH "${VERSION}" length)
math(EXPR last "${length} - 1")
foreach(i RANGE ${last})
  string(SUBSTRING "${VERSION}" ${i} 1 character)
  file(WRITE ${unpacked}/character.txt "${character}")
  file(READ ${unpacked}/character.txt hex HEX)
  string(APPEND utf16 "${hex}00")
endforeach()
file(REMOVE ${unpacked}/character.txt)
if(NOT image MATCHES "${utf16}")
  message(FATAL_ERROR "the module's version resource does not say ${VERSION}")
endif()
file(READ ${unpacked}/Tarrock-host-program.txt note)
if(NOT note MATCHES "built for the host program ${HOST_PROGRAM}:")
  message(FATAL_ERROR "the note does not name the host program ${HOST_PROGRAM}:\n${note}")
endif()
# Nothing of the build machine's folders: the build tree, which debug information would name.
file(STRINGS ${unpacked}/Modules/Tarrock.dll paths REGEX "${BUILD_TREE}")
if(paths)
  message(FATAL_ERROR "the packed module names the build tree: ${paths}")
endif()
# A 32-bit x86 image (PE32), which is what a 32-bit host program can load.
execute_process(COMMAND ${READOBJ} --file-headers ${unpacked}/Modules/Tarrock.dll
  OUTPUT_VARIABLE headers)
if(NOT headers MATCHES "Machine: IMAGE_FILE_MACHINE_I386")
  message(FATAL_ERROR "the packed module is not a 32-bit x86 image")
endif()
foreach(check exports host_program image_safety)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK=${check}
    -DMODULE=${unpacked}/Modules/Tarrock.dll -DREADOBJ=${READOBJ} -DHOST_PROGRAM=${HOST_PROGRAM}
    -P ${BINARY_CHECK} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the packed module fails the ${check} check")
  endif()
endforeach()
