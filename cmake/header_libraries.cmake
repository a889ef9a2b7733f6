# The header-only libraries simhost and its tests use, each behind one INTERFACE target. On this
# machine the library's CMake package says where its headers lie; a cross build, which cannot use
# the packages of the building machine, sets <PACKAGE>_INCLUDE_DIR to a folder holding just the
# library's headers instead.
function(tarrock_header_library target package imported header)
  find_package(${package} CONFIG QUIET)
  set(hint "")
  if(TARGET ${imported})
    get_target_property(hint ${imported} INTERFACE_INCLUDE_DIRECTORIES)
  endif()
  find_path(${package}_INCLUDE_DIR ${header} HINTS ${hint}
    DOC "The folder that holds ${header}; found through the ${package} package when empty")
  if(NOT ${package}_INCLUDE_DIR)
    message(FATAL_ERROR "${header} not found: run scripts/install-deps, or set "
      "${package}_INCLUDE_DIR to the folder that holds it")
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${${package}_INCLUDE_DIR})
  # Further arguments: compile definitions the library's users need.
  target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()

tarrock_header_library(cli11_headers CLI11 CLI11::CLI11 CLI/CLI.hpp)
tarrock_header_library(nlohmann_json_headers nlohmann_json nlohmann_json::nlohmann_json
  nlohmann/json.hpp)
# Header-only, though the package would link its shared build: nothing to ship beside simhost.
# Only the parser is used.
tarrock_header_library(tomlplusplus_headers tomlplusplus tomlplusplus::tomlplusplus toml++/toml.h
  TOML_HEADER_ONLY=1 TOML_ENABLE_FORMATTERS=0)
