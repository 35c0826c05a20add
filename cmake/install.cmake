# What a Windows developer downloads: `cmake --install` lays out
#   bin/      rwlib100.dll, its type library rwlib100.tlb, and the programs
#   lib/      librwlib100.dll.a (mingw), rwlib100.lib (Microsoft linker),
#             cmake/rwlib100/ (find_package(rwlib100) -> rwlib100::rwlib100)
#   include/  rwlib100.h (flat API), rwlib100_com.h and rwlib100_com_i.c (COM)
#   docs/     the guides the README links to (using.md: how a program finds
#             the package and the DLL), their pictures and examples
#   LICENSE, README.md
include(CMakePackageConfigHelpers)

install(TARGETS rwlib100 RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
foreach(program hellopath formpath imagepath pathdemo labelshow)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()

install(FILES ${RW_TYPELIB} DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/include/rwlib100.h
              ${RW_COM_GEN_DIR}/rwlib100_com.h
              ${RW_COM_GEN_DIR}/rwlib100_com_i.c
        DESTINATION include)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
# The README's links resolve inside the package.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.c" PATTERN "*.cpp" PATTERN "*.js"
        PATTERN "CMakeLists.txt" EXCLUDE)

# An import library for the Microsoft linker, from the same module definition
# (so the 32-bit one names the decorated functions exactly as the DLL exports them).
set(RW_MSVC_IMPLIB ${CMAKE_BINARY_DIR}/lib/rwlib100.lib)
set(_rw_dlltool_machine i386:x86-64)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(_rw_dlltool_machine i386)
endif()
add_custom_command(
  OUTPUT ${RW_MSVC_IMPLIB}
  COMMAND ${RW_DLLTOOL} -m ${_rw_dlltool_machine} -D rwlib100.dll
          -d ${CMAKE_SOURCE_DIR}/dll/rwlib100-${CMAKE_SYSTEM_PROCESSOR}.def -l ${RW_MSVC_IMPLIB}
  DEPENDS ${CMAKE_SOURCE_DIR}/dll/rwlib100-${CMAKE_SYSTEM_PROCESSOR}.def
  COMMENT "dlltool: rwlib100.lib"
  VERBATIM)
add_custom_target(rw_msvc_implib ALL DEPENDS ${RW_MSVC_IMPLIB})
install(FILES ${RW_MSVC_IMPLIB} DESTINATION lib)

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/rwlib100Config.cmake.in
  ${CMAKE_BINARY_DIR}/rwlib100Config.cmake INSTALL_DESTINATION lib/cmake/rwlib100)
# Versioned as the library ("1.21" for RunewayAPIVersion's "1.21b"). The
# version file also compares pointer sizes: a 32-bit consumer never picks the
# 64-bit package.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/rwlib100ConfigVersion.cmake
  VERSION ${RW_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/rwlib100Config.cmake ${CMAKE_BINARY_DIR}/rwlib100ConfigVersion.cmake
  DESTINATION lib/cmake/rwlib100)
