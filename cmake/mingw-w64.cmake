# Cross-builds the Windows executable with MinGW-w64 (x86-64, POSIX threads model).
# Everything is linked statically so that tessalin.exe runs without MinGW's DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSALIN_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${TESSALIN_MINGW_PREFIX}-g++-posix ${TESSALIN_MINGW_PREFIX}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${TESSALIN_MINGW_PREFIX}-gcc-posix ${TESSALIN_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${TESSALIN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSALIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc_s_seh-1.dll, libstdc++-6.dll or libwinpthread-1.dll needed at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run the executables under Wine.
find_program(TESSALIN_WINE NAMES wine wine64)
if(TESSALIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSALIN_WINE})
endif()
