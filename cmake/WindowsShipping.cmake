# The cross-built Windows program as it ships (build/win/dist/Sonabar/): the program and its command
# line (sonabar.com), Qt's DLLs, the platform and style plug-ins, the MinGW runtime, the help page and
# the German example. From it, a portable zip and, with wixl, an MSI installer. Built with the program;
# redone when it changes.
cmake_path(SET qt_prefix NORMALIZE "${Qt6_DIR}/../../..")
set(dist ${CMAKE_BINARY_DIR}/dist/Sonabar)
set(runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_path(NORMAL_PATH found)
  list(APPEND runtime ${found})
endforeach()
set(qt_dlls)
foreach(module Core Gui Widgets Network)
  list(APPEND qt_dlls ${qt_prefix}/bin/Qt6${module}.dll)
endforeach()
set(stripped ${dist}/sonabar.exe ${dist}/sonabar.com ${dist}/platforms/qwindows.dll ${dist}/styles/qwindowsvistastyle.dll)
foreach(dll ${qt_dlls} ${runtime})
  cmake_path(GET dll FILENAME dll_name)
  list(APPEND stripped ${dist}/${dll_name})
endforeach()
set(name sonabar-${PROJECT_VERSION}-windows-x64)
set(zip ${CMAKE_BINARY_DIR}/${name}.zip)
set(installer ${CMAKE_BINARY_DIR}/sonabar-${PROJECT_VERSION}-x64.msi)
set(example ${CMAKE_SOURCE_DIR}/src/resources/Language.de.txt)

add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/platforms ${dist}/styles
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sonabar> $<TARGET_FILE:sonabar_console> ${SONABAR_HELP} ${example} ${qt_dlls} ${runtime} ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_prefix}/plugins/platforms/qwindows.dll ${dist}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll ${dist}/styles
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${dist}/LICENSE.txt
  # Without their symbols the DLLs take a third of the room.
  COMMAND ${CMAKE_STRIP} --strip-unneeded ${stripped}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Sonabar
  DEPENDS sonabar sonabar_console ${SONABAR_HELP} ${example} ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Portable zip ${name}.zip")
set(shipped ${zip})

find_program(SONABAR_WIXL wixl)
find_program(SONABAR_MSIINFO msiinfo)
find_program(SONABAR_MSIBUILD msibuild)
if(SONABAR_WIXL AND SONABAR_MSIINFO AND SONABAR_MSIBUILD)
  set(script ${CMAKE_SOURCE_DIR}/packaging/windows/sonabar.wxs)
  set(tables ${CMAKE_SOURCE_DIR}/cmake/MsiTables.cmake)
  add_custom_command(OUTPUT ${installer}
    # wixl takes the files' paths relative to the script.
    COMMAND ${CMAKE_COMMAND} -E copy ${script} ${CMAKE_BINARY_DIR}/dist/sonabar.wxs
    COMMAND ${SONABAR_WIXL} -a x64 -D Version=${PROJECT_VERSION} -D Dist=Sonabar -o ${installer}.new
            ${CMAKE_BINARY_DIR}/dist/sonabar.wxs
    COMMAND ${CMAKE_COMMAND} -DMSI=${installer}.new -DDIST=${dist} -DMSIINFO=${SONABAR_MSIINFO}
            -DMSIBUILD=${SONABAR_MSIBUILD} -P ${tables}
    COMMAND ${CMAKE_COMMAND} -E rename ${installer}.new ${installer}
    DEPENDS ${zip} ${script} ${tables}
    COMMENT "Installer sonabar-${PROJECT_VERSION}-x64.msi")
  list(APPEND shipped ${installer})
else()
  message(STATUS "Windows installer left out: it needs wixl and msitools (Debian: wixl msitools)")
endif()
add_custom_target(windows_shipping ALL DEPENDS ${shipped})
set(SONABAR_WINDOWS_ZIP ${zip})
set(SONABAR_WINDOWS_INSTALLER ${installer})
