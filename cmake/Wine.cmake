# Running the Windows build's programs under Wine: tests, test discovery and tools alike.
#
# Wine keeps its state in a prefix, a Windows folder tree. Ours is thrown away with the build tree
# and made once at build time, before the first test program is run to list its tests. A
# wineserver is the process every Wine program talks to; started anew for each program it costs
# a start-up every time, so the tests keep one running for the whole run (the fixture below).
if(NOT TARROCK_WINE OR NOT TARROCK_WINESERVER)
  message(FATAL_ERROR "the Windows build runs its tests under Wine: install wine and wine64")
endif()

set(TARROCK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# No debugging chatter, no offers to install Mono or Gecko into the prefix.
set(tarrock_wine_environment
  WINEPREFIX=${TARROCK_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
if(TARROCK_WINEARCH)
  list(APPEND tarrock_wine_environment WINEARCH=${TARROCK_WINEARCH})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
  env ${tarrock_wine_environment} sh ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${TARROCK_WINE})

add_custom_command(OUTPUT ${TARROCK_WINEPREFIX}/system.reg
  COMMAND env ${tarrock_wine_environment} ${TARROCK_WINE} wineboot --init
  COMMAND env ${tarrock_wine_environment} ${TARROCK_WINESERVER} --wait
  COMMENT "Making the throw-away Wine prefix"
  VERBATIM)
add_custom_target(wine_prefix DEPENDS ${TARROCK_WINEPREFIX}/system.reg)

# Tests that run under Wine require the fixture. Its first test starts a wineserver that stays (up
# to a minute after its last client, should the run be cut short) and, through one program run,
# the Wine services that every program needs. Those run on in the background; started by a test
# instead, they would hold its output open and ctest would wait for them. A server lingering from
# test discovery would refuse to become persistent, so it goes first. The last test stops it all.
set(tarrock_wine_log ${CMAKE_BINARY_DIR}/wineserver.log)
add_test(NAME Wine.StartServer
  COMMAND env ${tarrock_wine_environment} sh -c [[
    exec </dev/null >"$2" 2>&1
    "$0" -k
    "$0" -p60 && exec "$1" cmd /c exit]]
    ${TARROCK_WINESERVER} ${TARROCK_WINE} ${tarrock_wine_log})
# Stopping a server that has gone already is no failure.
add_test(NAME Wine.StopServer
  COMMAND env ${tarrock_wine_environment} sh -c [["$0" -k || true]] ${TARROCK_WINESERVER})
set_tests_properties(Wine.StartServer PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(Wine.StopServer PROPERTIES FIXTURES_CLEANUP wine)
