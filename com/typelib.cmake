# Type library and COM header, compiled from com/rwlib100.idl by widl.
#
# include()d by com/CMakeLists.txt. Writes into ${RW_COM_GEN_DIR}:
#   rwlib100.tlb        the type library of the architecture being built
#                       (SYS_WIN64 or SYS_WIN32); com/rwlib100.rc embeds it as
#                       TYPELIB 1, finding it through -I ${RW_COM_GEN_DIR}
#   rwlib100-win32.tlb  x86_64 builds only: the same library for 32-bit
#                       Windows, for the 64-bit tests when no i686 build is at hand
#   rwlib100_com.h      interfaces, enumerations, tHDC and tString; IID_*,
#                       CLSID_RunewayServer and LIBID_RW_ServerLib as DEFINE_GUID
#   rwlib100_com_i.c    the definitions of those identifiers
# and defines
#   rw_typelib          custom target that runs widl
#   rw_com_idl          INTERFACE library: linking it adds ${RW_COM_GEN_DIR} to
#                       the include path (for C, C++ and the resource compiler),
#                       compiles rwlib100_com_i.c into the linking target and
#                       makes it wait for rw_typelib
#   RW_TYPELIB          path of rwlib100.tlb, for OBJECT_DEPENDS of the .rc
#   RW_TYPELIB_WIN32    path of a SYS_WIN32 library in either build
#
# Settings:
#   RW_WIDL          widl for the target; the toolchain files set it, else
#                    <CMAKE_SYSTEM_PROCESSOR>-w64-mingw32-widl
#   RW_WINE_IDL_DIR  folder holding Wine's oaidl.idl (Debian: libwine-dev)
#   RW_STDOLE2_DIR   folder holding stdole2.tlb (Debian: wine64)
#
# The .idl is Windows-1251 on purpose (help strings are stored as bytes).

if(NOT RW_WIDL)
  set(RW_WIDL ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-widl)
endif()
find_program(RW_WIDL_EXECUTABLE NAMES ${RW_WIDL} REQUIRED)

# Outside the cross sysroot: NO_CMAKE_FIND_ROOT_PATH.
find_path(RW_WINE_IDL_DIR oaidl.idl
  PATHS /usr/include/wine/wine/windows /usr/include/wine/windows
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(RW_STDOLE2_DIR stdole2.tlb
  PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
        /usr/lib/x86_64-linux-gnu/wine/i386-windows /usr/lib/wine/i386-windows
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(RW_COM_GEN_DIR ${CMAKE_BINARY_DIR}/com)
file(MAKE_DIRECTORY ${RW_COM_GEN_DIR})

set(_rw_idl ${CMAKE_SOURCE_DIR}/com/rwlib100.idl)
set(_rw_widl ${RW_WIDL_EXECUTABLE} -I ${RW_WINE_IDL_DIR} -L ${RW_STDOLE2_DIR})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_rw_widl_bits --win64)
else()
  set(_rw_widl_bits --win32)
endif()

set(RW_TYPELIB ${RW_COM_GEN_DIR}/rwlib100.tlb)
set(_rw_outputs ${RW_TYPELIB})
add_custom_command(
  OUTPUT ${RW_TYPELIB}
  COMMAND ${_rw_widl} ${_rw_widl_bits} -t -o ${RW_TYPELIB} ${_rw_idl}
  DEPENDS ${_rw_idl}
  COMMENT "widl: type library rwlib100.tlb (${_rw_widl_bits})"
  VERBATIM)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(RW_TYPELIB_WIN32 ${RW_COM_GEN_DIR}/rwlib100-win32.tlb)
  list(APPEND _rw_outputs ${RW_TYPELIB_WIN32})
  add_custom_command(
    OUTPUT ${RW_TYPELIB_WIN32}
    COMMAND ${_rw_widl} --win32 -t -o ${RW_TYPELIB_WIN32} ${_rw_idl}
    DEPENDS ${_rw_idl}
    COMMENT "widl: type library rwlib100-win32.tlb (--win32)"
    VERBATIM)
else()
  set(RW_TYPELIB_WIN32 ${RW_TYPELIB})
endif()

# The header does not depend on the architecture.
set(_rw_header ${RW_COM_GEN_DIR}/rwlib100_com.h)
set(_rw_iid ${RW_COM_GEN_DIR}/rwlib100_com_i.c)
list(APPEND _rw_outputs ${_rw_header} ${_rw_iid})
add_custom_command(
  OUTPUT ${_rw_header} ${_rw_iid}
  COMMAND ${_rw_widl} -h -H ${_rw_header} -u -U ${_rw_iid} ${_rw_idl}
  DEPENDS ${_rw_idl}
  COMMENT "widl: rwlib100_com.h, rwlib100_com_i.c"
  VERBATIM)

add_custom_target(rw_typelib ALL DEPENDS ${_rw_outputs})

add_library(rw_com_idl INTERFACE)
target_include_directories(rw_com_idl INTERFACE ${RW_COM_GEN_DIR})
target_sources(rw_com_idl INTERFACE ${_rw_iid})
set_source_files_properties(${_rw_iid} ${_rw_header} PROPERTIES GENERATED TRUE)
add_dependencies(rw_com_idl rw_typelib)
