# Writes OUTPUT from all_exports.pas.in: one "Add(@Name);" for each function
# the unit UNIT imports, found by the decorated name each declaration carries
# (name '_Name@N'), so that a new export needs its declaration only.
# cmake -DUNIT=pascal/rwlib100.pas -DINPUT=all_exports.pas.in -DOUTPUT=... -P all_exports.cmake
file(READ ${UNIT} unit)
string(REGEX MATCHALL "name '_[A-Za-z0-9_]+@[0-9]+'" names "${unit}")
if(NOT names)
  message(FATAL_ERROR "no decorated names in ${UNIT}")
endif()
set(RW_PASCAL_ADDS "")
foreach(entry IN LISTS names)
  string(REGEX REPLACE "name '_([A-Za-z0-9_]+)@[0-9]+'" "\\1" function "${entry}")
  string(APPEND RW_PASCAL_ADDS "  Add(@${function});\n")
endforeach()
string(REGEX REPLACE "\n$" "" RW_PASCAL_ADDS "${RW_PASCAL_ADDS}")
configure_file(${INPUT} ${OUTPUT} @ONLY)
