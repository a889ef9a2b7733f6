# The tables of virtual operations of Tarrock, its two views, Ostrel::CustomCargo and the host's
# vessel classes, as clang lays them out for the Microsoft ABI: compared with their record, and
# checked slot by slot against the order in which the host and the cargo service call them. A
# record only freezes what it first saw; the slot check says what the order must be.
#
# cmake -DCOMPILER=<clang++> -DFLAGS=<flag|flag...> -DSOURCE=<tarrock.cpp> -DRECORD=<file>
#       [-DWRITE=ON] -P vtable_layouts.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" flags "${FLAGS}")
execute_process(
  COMMAND ${COMPILER} ${flags} -Xclang -fdump-vtable-layouts -S -o - ${SOURCE}
  OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "compiling ${SOURCE} failed: ${errors}")
endif()
# The layouts come before the assembly: every block that starts with "VFTable", up to a blank line.
string(REGEX MATCHALL "VFTable for [^\n]*\n(  [^\n]*\n|       [^\n]*\n)*" tables "${dump}")
list(JOIN tables "\n" layouts)

if(WRITE)
  file(WRITE ${RECORD} "${layouts}")
  return()
endif()

set(problems)
file(READ ${RECORD} recorded)
if(NOT layouts STREQUAL recorded)
  list(APPEND problems "the layouts differ from ${RECORD} (a change made on purpose: build the"
    " target msvc-vtables-baseline):\n${layouts}")
endif()

# The entries of one table, "Class::name" each, without the type descriptor in slot 0.
function(entries title out)
  string(FIND "${layouts}" "VFTable for ${title} (" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "no table for ${title} in the layouts:\n${layouts}")
  endif()
  string(SUBSTRING "${layouts}" ${start} -1 table)
  string(REGEX MATCH "VFTable for [^\n]*\n(  [^\n]*\n|       [^\n]*\n)*" table "${table}")
  string(REGEX MATCHALL "\n +[0-9]+ \\| [^\n]*" lines "${table}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "RTTI$")
      continue()
    endif()
    string(REGEX REPLACE "^\n +[0-9]+ \\| " "" line "${line}")
    # The qualified name before the parameters; a destructor keeps its kind.
    string(REGEX MATCH "([A-Za-z0-9_]+::)+~?[A-Za-z0-9_]+\\(" name "${line}")
    string(REGEX REPLACE "\\($" "" name "${name}")
    if(line MATCHES "\\[scalar deleting\\]")
      string(APPEND name " [scalar deleting]")
    endif()
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(expect title expected)
  entries("${title}" seen)
  set(slot 0)
  foreach(want got IN ZIP_LISTS expected seen)
    if(NOT want STREQUAL got)
      list(APPEND problems "${title}, slot ${slot}: expected ${want}, found ${got}")
    endif()
    math(EXPR slot "${slot} + 1")
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# The host's callbacks in the order of its table, each with the class that declares it.
set(host_callbacks
  VESSEL2::clbkSetClassCaps VESSEL2::clbkSaveState VESSEL2::clbkLoadStateEx
  VESSEL2::clbkSetStateEx VESSEL2::clbkPostCreation VESSEL2::clbkFocusChanged
  VESSEL2::clbkPreStep VESSEL2::clbkPostStep VESSEL2::clbkPlaybackEvent
  VESSEL2::clbkVisualCreated VESSEL2::clbkVisualDestroyed VESSEL2::clbkDrawHUD
  VESSEL2::clbkRCSMode VESSEL2::clbkADCtrlMode VESSEL2::clbkHUDMode VESSEL2::clbkMFDMode
  VESSEL2::clbkNavMode VESSEL2::clbkDockEvent VESSEL2::clbkAnimate VESSEL2::clbkConsumeDirectKey
  VESSEL2::clbkConsumeBufferedKey VESSEL2::clbkLoadGenericCockpit VESSEL2::clbkLoadPanel
  VESSEL2::clbkPanelMouseEvent VESSEL2::clbkPanelRedrawEvent VESSEL2::clbkLoadVC
  VESSEL2::clbkVCMouseEvent VESSEL2::clbkVCRedrawEvent
  VESSEL3::clbkPanelMouseEvent VESSEL3::clbkPanelRedrawEvent VESSEL3::clbkGeneric
  VESSEL3::clbkLoadPanel2D VESSEL3::clbkDrawHUD VESSEL3::clbkRenderHUD
  VESSEL3::clbkGetRadiationForce
  VESSEL4::clbkNavProcess)
expect("'VESSEL2' in 'VESSEL3' in 'VESSEL4'" "${host_callbacks}")
# Tarrock's own table: its two overrides in their slots, the host's defaults everywhere else.
set(tarrock_callbacks ${host_callbacks})
list(TRANSFORM tarrock_callbacks REPLACE "^VESSEL2::(clbkSetClassCaps|clbkPostStep)$"
  "Tarrock::\\1")
expect("'VESSEL2' in 'VESSEL3' in 'VESSEL4' in 'Tarrock'" "${tarrock_callbacks}")

# The cargo interface in its declaration order, the destructor last and in one slot only.
set(cargo_operations CargoDescriptionOf CargoVessel CargoAttachment ServiceNotifyA ServiceNotifyB
  ServiceQueryA ServiceQueryB ServiceQuantity MakeUniqueVesselName SetGroundOrientation)
set(base_cargo ${cargo_operations})
list(TRANSFORM base_cargo PREPEND "Ostrel::CustomCargo::")
list(APPEND base_cargo "Ostrel::CustomCargo::~CustomCargo [scalar deleting]")
expect("'Ostrel::CustomCargo'" "${base_cargo}")
set(tarrock_cargo ${base_cargo})
list(TRANSFORM tarrock_cargo REPLACE
  "^Ostrel::CustomCargo::(CargoDescriptionOf|CargoVessel|CargoAttachment)$" "Tarrock::\\1")
list(TRANSFORM tarrock_cargo REPLACE "^Ostrel::CustomCargo::~CustomCargo" "Tarrock::~Tarrock")
expect("'Ostrel::CustomCargo' in 'Tarrock'" "${tarrock_cargo}")

# The lengths: nothing after the last callback, nothing after the destructor.
foreach(pair "'VESSEL2' in 'VESSEL3' in 'VESSEL4' in 'Tarrock'|host_callbacks"
    "'Ostrel::CustomCargo' in 'Tarrock'|base_cargo")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 title)
  list(GET pair 1 variable)
  entries("${title}" seen)
  list(LENGTH seen seen_count)
  list(LENGTH ${variable} expected_count)
  if(NOT seen_count EQUAL expected_count)
    list(APPEND problems "${title}: ${seen_count} slots, expected ${expected_count}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "  ${problems}")
endif()
