# Makes the Windows user package and its debug file's archive beside it, byte for byte the same
# from the same DLL: each file stamped with one time (the last commit's), written in one order,
# with no extra fields (zip -X), in UTC. CPack's archives carry each file's change time, which
# no build controls.
#
# cmake -DMODULE=<Tarrock.dll> -DPDB=<Tarrock.pdb> -DNOTE=<note> -DPACKAGES=<folder>
#       -DNAME=<archive name without -module.zip> -DEPOCH=<seconds> -DZIP=<zip> -P ...
cmake_minimum_required(VERSION 3.25)

set(staging ${PACKAGES}/staging)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging}/module/Modules ${staging}/debug)
file(COPY_FILE ${MODULE} ${staging}/module/Modules/Tarrock.dll)
file(COPY_FILE ${NOTE} ${staging}/module/Tarrock-host-program.txt)
file(COPY_FILE ${PDB} ${staging}/debug/Tarrock.pdb)

function(pack folder archive)
  file(REMOVE ${archive})
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
  list(SORT entries)
  foreach(entry IN LISTS entries)
    execute_process(COMMAND touch -h -d @${EPOCH} ${entry} WORKING_DIRECTORY ${folder})
  endforeach()
  execute_process(COMMAND env TZ=UTC ${ZIP} -X -q ${archive} ${entries}
    WORKING_DIRECTORY ${folder} RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "zip could not make ${archive}")
  endif()
endfunction()

pack(${staging}/module ${PACKAGES}/${NAME}-module.zip)
pack(${staging}/debug ${PACKAGES}/${NAME}-debug.zip)
file(REMOVE_RECURSE ${staging})
