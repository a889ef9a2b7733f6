# Header-only libraries from the build machine's packages, for native and cross builds alike.
#
# tarrock_header_only_package(<package> TARGET <target> HEADERS <path>...)
#
# A native build finds <package> with find_package and uses its <target>. A cross build cannot:
# the package's headers sit in the build machine's include folder, beside the C library's, and
# that folder on a Windows include path would put Linux's headers before MinGW's. So the cross
# build gets an include folder of its own in the build tree, holding links to just that package's
# headers: each HEADERS path, relative to the build machine's include folder, appears there under
# its last name (eigen3/Eigen as Eigen, nlohmann as nlohmann), and <target> names that folder.
function(tarrock_header_only_package package)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TARGET" "HEADERS")
  if(NOT arg_TARGET OR NOT arg_HEADERS)
    message(FATAL_ERROR "tarrock_header_only_package(${package}) needs TARGET and HEADERS")
  endif()
  if(TARGET ${arg_TARGET})
    return()
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(${package} REQUIRED NO_MODULE)
    return()
  endif()

  set(folder ${CMAKE_BINARY_DIR}/header_only_packages/${package})
  file(MAKE_DIRECTORY ${folder})
  foreach(path IN LISTS arg_HEADERS)
    string(MAKE_C_IDENTIFIER "TARROCK_HEADERS_${package}_${path}" root)
    find_path(${root} ${path} PATHS /usr/local/include /usr/include
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${root})
      message(FATAL_ERROR "${package}: no ${path} in the build machine's include folders")
    endif()
    get_filename_component(name ${path} NAME)
    file(CREATE_LINK ${${root}}/${path} ${folder}/${name} SYMBOLIC)
  endforeach()
  add_library(${arg_TARGET} INTERFACE IMPORTED)
  set_target_properties(${arg_TARGET} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${folder})
  message(STATUS "${package}: its headers for the cross build linked into ${folder}")
endfunction()
