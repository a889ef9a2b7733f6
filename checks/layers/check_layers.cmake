# Fails when a layer reaches into a layer that depends on it. The layers, each depending only on
# those before it: module (what ships), standins, tools, checks. A file may include only headers
# below the include roots of its own layer and those before it, and a layer's build files may name
# no target that a later layer defines.
#
# cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
endif()

set(layers module standins tools checks)
set(problems)

# The folders directly below each layer's root: what its includes may start with.
foreach(layer IN LISTS layers)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/${layer} ${SOURCE_DIR}/${layer}/*)
  set(folders_${layer})
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${SOURCE_DIR}/${layer}/${entry})
      list(APPEND folders_${layer} ${entry})
    endif()
  endforeach()
  set(targets_${layer})
  file(GLOB_RECURSE build_files ${SOURCE_DIR}/${layer}/CMakeLists.txt)
  foreach(build_file IN LISTS build_files)
    file(READ ${build_file} text)
    string(REGEX MATCHALL "add_(library|executable)\\([A-Za-z0-9_]+[ \n)]" definitions "${text}")
    foreach(definition IN LISTS definitions)
      string(REGEX REPLACE "add_(library|executable)\\(([A-Za-z0-9_]+).*" "\\2" target "${definition}")
      list(APPEND targets_${layer} ${target})
    endforeach()
  endforeach()
endforeach()

set(allowed_folders)
set(later_layers ${layers})
foreach(layer IN LISTS layers)
  list(APPEND allowed_folders ${folders_${layer}})
  list(REMOVE_ITEM later_layers ${layer})
  set(forbidden_targets)
  foreach(later IN LISTS later_layers)
    list(APPEND forbidden_targets ${targets_${later}})
  endforeach()

  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.c
    ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"/]+)/.*" "\\1" folder "${line}")
      if(folder STREQUAL line OR NOT folder IN_LIST allowed_folders)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND problems "${shown}: ${line} is outside what the ${layer} layer may know")
      endif()
    endforeach()
  endforeach()

  file(GLOB_RECURSE build_files ${SOURCE_DIR}/${layer}/CMakeLists.txt)
  foreach(build_file IN LISTS build_files)
    file(READ ${build_file} text)
    # Comments may name anything.
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    foreach(target IN LISTS forbidden_targets)
      if(text MATCHES "[^A-Za-z0-9_]${target}[^A-Za-z0-9_]")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${build_file})
        list(APPEND problems "${shown} names ${target}, which a later layer defines")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "dependencies must point from checks and tools to stand-ins to module:\n  ${text}")
endif()
message(STATUS "every layer uses only itself and the layers before it")
