# GoogleTest and GoogleMock compiled for the target from the sources that Debian's googletest
# package installs: its libgtest-dev and libgmock-dev hold Linux libraries only. Gives the same
# targets as find_package(GTest): GTest::gtest, GTest::gtest_main, GTest::gmock.
set(TARROCK_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built for targets that have no GoogleTest libraries of their own")
if(NOT EXISTS ${TARROCK_GOOGLETEST_SOURCES}/CMakeLists.txt)
  message(FATAL_ERROR
    "no GoogleTest sources in ${TARROCK_GOOGLETEST_SOURCES}: install the package googletest")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# Built with its own warning flags, not ours: it does not link tarrock::warnings.
add_subdirectory(${TARROCK_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest
  EXCLUDE_FROM_ALL SYSTEM)
