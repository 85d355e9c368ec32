# The Windows program as it ships (dist/Sonabar/ in the build): the program and its command line
# (sonabar.com), Qt's DLLs, the platform and style plug-ins, the C++ runtime (MinGW's or MSVC's), the
# help page, the German example and the licence. From it, a portable zip and an MSI installer (with
# wixl and msitools where they are, as on Linux; with the WiX Toolset 3 on Windows). Built with the
# program; redone when it changes. `cmake --install` puts the same files in place.
cmake_path(SET qt_prefix NORMALIZE "${Qt6_DIR}/../../..")
set(dist ${CMAKE_BINARY_DIR}/dist/Sonabar)
set(runtime)
if(MSVC)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_LIBS_SKIP TRUE)
  include(InstallRequiredSystemLibraries)
  set(runtime ${CMAKE_INSTALL_SYSTEM_RUNTIME_LIBS})
else()
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    cmake_path(NORMAL_PATH found)
    list(APPEND runtime ${found})
  endforeach()
endif()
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

# Without their symbols MinGW's DLLs take a third of the room (MSVC keeps them apart, in .pdb files).
set(strip)
if(CMAKE_STRIP)
  set(strip COMMAND ${CMAKE_STRIP} --strip-unneeded ${stripped})
endif()

add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/dist
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/platforms ${dist}/styles
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:sonabar> $<TARGET_FILE:sonabar_console> ${SONABAR_HELP} ${example} ${qt_dlls} ${runtime} ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_prefix}/plugins/platforms/qwindows.dll ${dist}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll ${dist}/styles
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${dist}/LICENSE.txt
  ${strip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/dist
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Sonabar
  DEPENDS sonabar sonabar_console ${SONABAR_HELP} ${example} ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Portable zip ${name}.zip")
set(shipped ${zip})

# The runtime's DLLs differ by compiler: the installer takes them from a file written here.
set(runtime_components)
set(runtime_references)
foreach(dll ${runtime})
  cmake_path(GET dll FILENAME dll_name)
  string(MAKE_C_IDENTIFIER "Runtime_${dll_name}" id)
  string(APPEND runtime_components
    "  <Component Id=\"${id}\" Guid=\"*\" Win64=\"yes\">\n"
    "    <File Id=\"${id}\" Name=\"${dll_name}\" Source=\"$(var.Dist)/${dll_name}\" KeyPath=\"yes\"/>\n"
    "  </Component>\n")
  string(APPEND runtime_references "  <ComponentRef Id=\"${id}\"/>\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/installer/runtime.wxi
     CONTENT "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n${runtime_components}</Include>\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/installer/runtime-refs.wxi
     CONTENT "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n${runtime_references}</Include>\n")

set(script ${CMAKE_SOURCE_DIR}/packaging/windows/sonabar.wxs)
set(tables ${CMAKE_SOURCE_DIR}/cmake/MsiTables.cmake)
find_program(SONABAR_WIXL wixl)
find_program(SONABAR_MSIINFO msiinfo)
find_program(SONABAR_MSIBUILD msibuild)
# The WiX Toolset's installer names its folder in WIX.
file(TO_CMAKE_PATH "$ENV{WIX}" wix)
find_program(SONABAR_CANDLE candle HINTS "${wix}/bin")
find_program(SONABAR_LIGHT light HINTS "${wix}/bin")
if(SONABAR_WIXL AND SONABAR_MSIINFO AND SONABAR_MSIBUILD)
  add_custom_command(OUTPUT ${installer}
    # wixl takes the files' paths relative to the script.
    COMMAND ${CMAKE_COMMAND} -E copy ${script} ${CMAKE_BINARY_DIR}/dist/sonabar.wxs
    COMMAND ${SONABAR_WIXL} -a x64 -D Version=${PROJECT_VERSION} -D Dist=Sonabar -D Builder=wixl
            -I ${CMAKE_BINARY_DIR}/installer -o ${installer}.new ${CMAKE_BINARY_DIR}/dist/sonabar.wxs
    COMMAND ${CMAKE_COMMAND} -DMSI=${installer}.new -DDIST=${dist} -DMSIINFO=${SONABAR_MSIINFO}
            -DMSIBUILD=${SONABAR_MSIBUILD} -P ${tables}
    COMMAND ${CMAKE_COMMAND} -E rename ${installer}.new ${installer}
    DEPENDS ${zip} ${script} ${tables}
    COMMENT "Installer sonabar-${PROJECT_VERSION}-x64.msi")
  list(APPEND shipped ${installer})
elseif(SONABAR_CANDLE AND SONABAR_LIGHT)
  # The WiX Toolset fills in the files' versions itself and allows the same version's upgrade. As with
  # wixl, no ICE validation: the script is the one that the Wine tests install, upgrade and remove.
  add_custom_command(OUTPUT ${installer}
    COMMAND ${SONABAR_CANDLE} -nologo -arch x64 -dVersion=${PROJECT_VERSION} -dDist=Sonabar -dBuilder=wix
            -I${CMAKE_BINARY_DIR}/installer -out ${CMAKE_BINARY_DIR}/installer/sonabar.wixobj ${script}
    COMMAND ${SONABAR_LIGHT} -nologo -sval -b ${CMAKE_BINARY_DIR}/dist -out ${installer}
            ${CMAKE_BINARY_DIR}/installer/sonabar.wixobj
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/dist
    DEPENDS ${zip} ${script}
    COMMENT "Installer sonabar-${PROJECT_VERSION}-x64.msi")
  list(APPEND shipped ${installer})
else()
  message(STATUS "Windows installer left out: it needs wixl and msitools (Debian: wixl msitools), or the WiX Toolset 3")
endif()
add_custom_target(windows_shipping ALL DEPENDS ${shipped})
set(SONABAR_WINDOWS_ZIP ${zip})
set(SONABAR_WINDOWS_INSTALLER ${installer})

# The same folder through cmake --install (the program, its help page and the licence come from the
# main CMakeLists.txt).
install(FILES ${qt_dlls} ${runtime} ${example} DESTINATION .)
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
