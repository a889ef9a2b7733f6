# Writes the module's defined symbols as `nm -C --defined-only` lists them into OUTPUT.
# cmake -DNM=<nm> -DMODULE=<module file> -DOUTPUT=<file> -P module_symbols.cmake
execute_process(COMMAND ${NM} -C --defined-only ${MODULE}
  OUTPUT_FILE ${OUTPUT}.new
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "${NM} could not list the symbols of ${MODULE}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
