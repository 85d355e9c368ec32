# The Core Audio back end and its tests (tests/windows), cross-built with MinGW-w64 during the build
# when MinGW-w64 and Wine are installed. Their tests, and those of the whole Windows program in
# build/win, join this project's ctest under the label "windows" and run under Wine.
find_program(SONABAR_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(SONABAR_WINE_PROGRAM wine)
if(NOT SONABAR_MINGW_CXX OR NOT SONABAR_WINE_PROGRAM)
  message(STATUS "Windows tests left out: they need x86_64-w64-mingw32-g++-posix and wine")
  return()
endif()

include(ExternalProject)
set(SONABAR_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows_tests
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/windows
  BINARY_DIR ${SONABAR_WINDOWS_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
             -DCMAKE_BUILD_TYPE=Release
             -DSONABAR_WERROR=${SONABAR_WERROR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# Read by ctest when it starts; until the first build there is nothing to take in. The whole Windows
# program's tests come from build/win, which ./setup cross-builds against a Qt for MinGW.
set(include_file ${CMAKE_BINARY_DIR}/WindowsTests.cmake)
file(WRITE ${include_file} "")
foreach(tests ${SONABAR_WINDOWS_BUILD}/CTestTestfile.cmake ${CMAKE_BINARY_DIR}/win/tests/CTestTestfile.cmake)
  file(APPEND ${include_file}
    "if(EXISTS \"${tests}\")\n"
    "  include(\"${tests}\")\n"
    "endif()\n")
endforeach()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
