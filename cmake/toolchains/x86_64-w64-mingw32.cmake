# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix) and runs
# the programs under Wine (wine), so that CTest runs the tests here as on Windows.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX thread model, which std::thread and GoogleTest need. C too: GoogleTest's own
# project enables it.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries, headers and packages come from the MinGW-w64 tree only, never from the Linux host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime is linked in whole (libgcc, libstdc++, winpthread), so each .exe runs alone,
# without MinGW-w64's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(ARRAY2D_WINE wine)
if(ARRAY2D_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ARRAY2D_WINE})
else()
  message(STATUS "wine is missing (Debian package wine): the programs build, but cannot run here")
endif()
