# Stops the build when the host's import library is no longer the one configuring checked: a
# library replaced by an older copy, or a link pointed elsewhere, keeps a time that asks for no new
# check, so its contents are compared.
#
# cmake -DLIBRARY=<import library> -DCHECKED=<its SHA-256 when checked>
#       -P HostImportLibraryUnchanged.cmake
cmake_minimum_required(VERSION 3.25)

set(now "")
if(EXISTS "${LIBRARY}" AND NOT IS_DIRECTORY "${LIBRARY}")
  file(SHA256 "${LIBRARY}" now)
endif()
if(NOT now STREQUAL CHECKED)
  message(FATAL_ERROR "TARROCK_HOST_IMPORT_LIBRARY: ${LIBRARY} is not the library that was "
    "checked when configuring; configure again to check it.")
endif()
