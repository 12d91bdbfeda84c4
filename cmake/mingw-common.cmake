# What both Windows builds share; the toolchain files set KV_MINGW_TRIPLE and include this.
set(CMAKE_SYSTEM_NAME Windows)
# The -posix compilers: the plain ones use the win32 thread model, which has no std::mutex.
set(CMAKE_C_COMPILER ${KV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KV_MINGW_TRIPLE}-windres)

# Libraries come from mingw's own folder (Debian's mingw packages) and nowhere else.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KV_MINGW_TRIPLE)
set(CMAKE_FIND_ROOT_PATH /usr/${KV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static libraries only (zlib has an import library beside its static one), and pkg-config
# looks at the target's libraries, never at the host's.
set(ZLIB_USE_STATIC_LIBS ON)
set(ENV{PKG_CONFIG_LIBDIR} /usr/${KV_MINGW_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Programs that import nothing but the system's DLLs. Their headers ask for every hardening
# the system offers: a base chosen anew at each start (relocations kept), no code run from
# data, and no compatibility shims of a terminal server; the x86_64 build adds high-entropy
# addresses (mingw-x86_64.cmake). scripts/windows/check-pe.sh checks them on the built files.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ -Wl,--dynamicbase,--nxcompat,--tsaware")

# Test programs run under 64-bit Wine, quietly, in a prefix of the build's own; exit codes
# come back through it unchanged.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine.sh)
