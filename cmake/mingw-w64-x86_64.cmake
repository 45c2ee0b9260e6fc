# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NB_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NB_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${NB_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${NB_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Prefixes given on the command line (the cached libraries, Qt) stay searchable.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${NB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
