# Sets what a Pascal program imports from rwlib100.dll against what the DLL
# exports (its COM entry points aside), both read with objdump:
#   MODE all:    the program imports every export (the unit binds them all),
#   MODE subset: every import is an export (the names are exact).
# cmake -DOBJDUMP=... -DPROGRAM=... -DDLL=... -DMODE=all|subset -P check_unit_imports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../exports/pe_names.cmake)
rw_pe_names(${DLL} exports exported)
list(FILTER exported EXCLUDE REGEX "^Dll")
rw_pe_names(${PROGRAM} imports imported)
if(NOT imported)
  message(FATAL_ERROR "${PROGRAM} imports nothing from rwlib100.dll")
endif()
set(unknown ${imported})
list(REMOVE_ITEM unknown ${exported})
set(unbound ${exported})
list(REMOVE_ITEM unbound ${imported})
if(unknown)
  message(FATAL_ERROR "${PROGRAM} imports names rwlib100.dll does not export: ${unknown}")
endif()
if(MODE STREQUAL "all" AND unbound)
  message(FATAL_ERROR "${PROGRAM} does not import these exports of rwlib100.dll: ${unbound}")
endif()
list(LENGTH imported count)
message(STATUS "${PROGRAM} imports ${count} names from rwlib100.dll, all exported: ${imported}")
