# Header-only libraries from the build machine's packages, for native and cross builds alike.
#
# tarrock_header_only_package(<target> HEADERS <path>... [DEFINITIONS <definition>...])
#
# Makes <target>, an interface library that names just the library's headers: each HEADERS path is
# relative to the build machine's include folder (eigen3/Eigen, nlohmann, CLI, toml++, fmt), and
# the users include it by its last name (<Eigen/Core>, <nlohmann/json.hpp>). Natively the headers
# are used where they lie; a package's own CMake target is not, since it may link a compiled build
# of a library that works header-only (toml++, fmt). A cross build cannot put the build machine's
# include folder on its path: it holds Linux's C library headers too, which would come before
# MinGW's. So it gets an include folder of its own in the build tree, holding links to just those
# headers.
# DEFINITIONS are compile definitions that the library's users need.
function(tarrock_header_only_package target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;DEFINITIONS")
  if(NOT arg_HEADERS)
    message(FATAL_ERROR "tarrock_header_only_package(${target}) needs HEADERS")
  endif()
  if(TARGET ${target})
    return()
  endif()
  add_library(${target} INTERFACE)
  target_compile_definitions(${target} INTERFACE ${arg_DEFINITIONS})
  set(folder ${CMAKE_BINARY_DIR}/header_only_packages/${target})
  foreach(path IN LISTS arg_HEADERS)
    string(MAKE_C_IDENTIFIER "TARROCK_HEADERS_${path}" root)
    find_path(${root} ${path} PATHS /usr/local/include /usr/include
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${root})
      message(FATAL_ERROR "${target}: no ${path} in the build machine's include folders; run "
        "scripts/install-deps")
    endif()
    if(CMAKE_CROSSCOMPILING)
      get_filename_component(name ${path} NAME)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${${root}}/${path} ${folder}/${name} SYMBOLIC)
      target_include_directories(${target} SYSTEM INTERFACE ${folder})
    else()
      get_filename_component(parent ${${root}}/${path} DIRECTORY)
      target_include_directories(${target} SYSTEM INTERFACE ${parent})
    endif()
  endforeach()
endfunction()

# The header-only libraries the tools and tests use.
tarrock_header_only_package(eigen_headers HEADERS eigen3/Eigen)
tarrock_header_only_package(cli11_headers HEADERS CLI)
tarrock_header_only_package(nlohmann_json_headers HEADERS nlohmann)
# Debian builds toml++ as a shared library too; header-only, there is nothing to ship beside simhost.
# Only the parser is used.
tarrock_header_only_package(tomlplusplus_headers HEADERS toml++
  DEFINITIONS TOML_HEADER_ONLY=1 TOML_ENABLE_FORMATTERS=0)
# {fmt} too: header-only, so that no libfmt has to lie beside simhost.
tarrock_header_only_package(fmt_headers HEADERS fmt DEFINITIONS FMT_HEADER_ONLY)
