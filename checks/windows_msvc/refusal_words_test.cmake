# The driver's refused registrations where the refusal's what() throws: each handler of the host's
# ends, the words are the module's own, and the service's objects are destroyed before it goes.
#
# cmake -DEMULATOR=<word|word...> -DDRIVER=<driver> -DFOLDER=<service fixture folder>
#       -DMODULE=<module from that folder> -P refusal_words_test.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${DRIVER} . ${MODULE} throwing WORKING_DIRECTORY ${FOLDER}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
string(CONCAT expected
  "-: the refusal's words throw\n"
  "-: the refusal's words are destroyed\n"
  "-: the refusal is destroyed\n"
  "-: CustomCargo.dll unloaded\n"
  "ovcInit threw std::runtime_error, caught by reference: the cargo service's registration failed\n"
  "the handler has ended\n")
string(FIND "${output}" "${expected}" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "exit status ${result}; the driver did not say, in order:\n${expected}"
    "It said:\n${output}${errors}")
endif()
