# The cross-built tests and the program run under Wine through one script (build/win/wine-run): the
# build's own prefix, Qt's DLLs and the MinGW runtime on WINEPATH. It is also the emulator through
# which gtest_discover_tests lists the tests after each build.
find_program(SONABAR_WINE_PROGRAM wine REQUIRED)
cmake_path(SET qt_bin NORMALIZE "${Qt6_DIR}/../../../bin")
set(dll_dirs ${qt_bin})
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_path(GET found PARENT_PATH dir)
  cmake_path(NORMAL_PATH dir)
  list(APPEND dll_dirs ${dir})
endforeach()
list(TRANSFORM dll_dirs PREPEND "Z:")
list(JOIN dll_dirs ";" WINE_PATH)
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(WINE ${SONABAR_WINE_PROGRAM})
set(NULL_AUDIO ${CMAKE_SOURCE_DIR}/tests/windows/null-audio.conf)
set(SONABAR_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
configure_file(${CMAKE_SOURCE_DIR}/tests/windows/wine-run.in ${SONABAR_WINE_RUN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SONABAR_WINE_RUN})
