# Every export of the module definition is named in docs/flat-api.md, and
# every member of every interface of the type library's source in
# docs/com.md, as `Name` or `Name(...)`.
# cmake -DDEF=<x86_64 .def> -DIDL=<rwlib100.idl> -DFLAT_DOC=<flat-api.md> -DCOM_DOC=<com.md> -P check_documented.cmake
file(READ ${FLAT_DOC} flat_doc)
file(READ ${COM_DOC} com_doc)
set(missing "")

file(STRINGS ${DEF} def_lines)
set(in_exports OFF)
foreach(line IN LISTS def_lines)
  if(line MATCHES "^EXPORTS")
    set(in_exports ON)
  elseif(in_exports AND line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
    set(name ${CMAKE_MATCH_1})
    if(NOT name MATCHES "^Dll" AND NOT flat_doc MATCHES "`${name}[`(]")
      list(APPEND missing "flat-api.md: ${name}")
    endif()
  endif()
endforeach()

# Members: a method or property "HRESULT Name(" inside an interface block.
file(STRINGS ${IDL} idl_lines)
set(interface "")
foreach(line IN LISTS idl_lines)
  if(line MATCHES "^[ \t]*interface ([A-Za-z_0-9]+) *:")
    set(interface ${CMAKE_MATCH_1})
  elseif(interface AND line MATCHES "^[ \t]*HRESULT ([A-Za-z_0-9]+)\\(")
    set(name ${CMAKE_MATCH_1})
    if(NOT com_doc MATCHES "`${name}[`(]")
      list(APPEND missing "com.md: ${interface}.${name}")
    endif()
  endif()
endforeach()

list(REMOVE_DUPLICATES missing)
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "not documented:\n  ${text}")
endif()
message("every export and every type-library member is documented")
