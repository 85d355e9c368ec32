# The MinGW-w64 toolchain for the whole program against a Qt cross-built for MinGW, chain-loaded by
# that Qt's qt.toolchain.cmake. Qt's DLLs link the MinGW runtime as DLLs, so the program does too:
# one C++ runtime in the process.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
