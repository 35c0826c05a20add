# Checks that a PE file imports nothing from rwlib100.dll (a program that binds
# the library by name at run time).
# cmake -DOBJDUMP=... -DFILE=... -P check_no_imports.cmake
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${FILE}")
endif()
string(TOLOWER "${dump}" dump)
if(dump MATCHES "dll name: rwlib100\\.dll")
  message(FATAL_ERROR "${FILE} imports from rwlib100.dll")
endif()
message(STATUS "${FILE} imports nothing from rwlib100.dll")
