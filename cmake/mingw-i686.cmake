# Cross toolchain: 32-bit Windows (PE32, i386) with mingw-w64, POSIX thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QLN_CROSS_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${QLN_CROSS_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QLN_CROSS_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${QLN_CROSS_PREFIX}-windres)
set(CMAKE_OBJDUMP      ${QLN_CROSS_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${QLN_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The runtime is linked statically so that every binary imports system DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
