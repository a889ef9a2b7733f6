# A build tree of the module alone, configured as the preset under test configures its own, for
# the checks that build the module again with a setting of their own.
#
# configure_module_build(<build folder> <result var> <errors var> [<-D setting>...]) needs
# SOURCE_DIR, GENERATOR, TOOLCHAIN and ARCH.
function(configure_module_build build result_var errors_var)
  # Settings whose values hold a semicolon stay one argument each.
  cmake_parse_arguments(PARSE_ARGV 3 given "" "" "")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G "${GENERATOR}"
      --toolchain ${TOOLCHAIN} -DTARROCK_MSVC_ARCH=${ARCH} -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DTARROCK_BUILD_TESTS=OFF -DTARROCK_BUILD_FUZZERS=OFF -DTARROCK_BUILD_BENCHMARKS=OFF
      ${given_UNPARSED_ARGUMENTS}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()
