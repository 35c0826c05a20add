# Cross build for x86_64 Windows with the mingw-w64 posix-thread compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER   ${RW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${RW_TRIPLE}-windres)
set(RW_WIDL            ${RW_TRIPLE}-widl)
set(RW_OBJDUMP         ${RW_TRIPLE}-objdump)
set(RW_DLLTOOL         ${RW_TRIPLE}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${RW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests run from this build, under 64-bit Wine (the i686 build's too, under the
# 32-bit loader, where the machine executes 32-bit x86 programs).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
