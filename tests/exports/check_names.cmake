# Compares the names a PE file exports (MODE exports: exactly EXPECTED) or
# imports from rwlib100.dll (MODE imports: exactly EXPECTED) with a list.
# cmake -DOBJDUMP=... -DFILE=... -DMODE=exports|imports -DEXPECTED="a;b" -P check_names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/pe_names.cmake)
rw_pe_names(${FILE} ${MODE} names)
set(want ${EXPECTED})
list(SORT want)
if(NOT names STREQUAL want)
  message(FATAL_ERROR "${MODE} of ${FILE}:\n  found    ${names}\n  expected ${want}")
endif()
message(STATUS "${MODE} of ${FILE}: ${names}")
