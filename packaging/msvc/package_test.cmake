# Unpacks the Microsoft ABI build's user package and checks it as a user receives it: exactly the
# module and its note, the module's exports, and the host program it imports from, which the note
# names. The package is made by ../package_test.cmake.
#
# cmake -DARCHIVE=<zip> -DHOST_PROGRAM=<name> -DREADOBJ=<llvm-readobj>
#       -DBINARY_CHECK=<module_binary_msvc.cmake> -DBUILD_TREE=<folder> -P ...
cmake_minimum_required(VERSION 3.25)

set(unpacked ${ARCHIVE}.unpacked)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ARCHIVE} WORKING_DIRECTORY ${unpacked}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${ARCHIVE} cannot be unpacked")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${unpacked} ${unpacked}/*)
list(SORT files)
if(NOT files STREQUAL "Modules/Tarrock.dll;Tarrock-host-program.txt")
  message(FATAL_ERROR "${ARCHIVE} holds [${files}], not the module and its note")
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
