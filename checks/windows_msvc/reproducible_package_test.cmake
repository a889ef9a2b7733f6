# Two builds of the user's package, one after the other in the same folder, give the same bytes:
# the module (a time stamp and debug file identity made from the contents), its debug file and
# both archives.
#
# cmake -DSOURCE_DIR=<project> -DWORK=<folder> -DGENERATOR=<generator> -DTOOLCHAIN=<file>
#       -DARCH=<i686> -DHOST_PROGRAM=<name> -P reproducible_package_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/module_build.cmake)

set(build ${WORK}/build)
foreach(round first second)
  file(REMOVE_RECURSE ${build})
  configure_module_build(${build} configured errors -DTARROCK_HOST_PROGRAM=${HOST_PROGRAM})
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "configuring the ${round} build failed:\n${errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target msvc-packages
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "the ${round} build failed:\n${output}${errors}")
  endif()
  file(REMOVE_RECURSE ${WORK}/${round})
  file(COPY ${build}/packages/ DESTINATION ${WORK}/${round})
endforeach()
file(GLOB archives RELATIVE ${WORK}/first ${WORK}/first/*.zip)
list(LENGTH archives count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "not two archives but [${archives}]")
endif()
foreach(archive IN LISTS archives)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${archive}
    ${WORK}/second/${archive} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "two builds give two different ${archive}")
  endif()
endforeach()
