# Cross build for i686 Windows with the mingw-w64 posix-thread compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(RW_TRIPLE i686-w64-mingw32)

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
