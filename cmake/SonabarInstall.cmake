# The install layout (GNU directories under any prefix) and the uninstall target.
#
#   cmake --install build --prefix ~/.local
#   cmake --build build --target uninstall     # removes what the last install put in place
#   cmake -DPREFIX=/usr/local -DBUILD=build -P cmake/Uninstall.cmake   # what the one there put in place

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME sonabar)
set(SONABAR_ICON_SIZES 16 22 24 32 48 64 128 256)
set(SONABAR_METAINFO io.sourceforge.sonabar.metainfo.xml)
# Debian's place for the copyright notice and change log: named after the package, not the project.
set(SONABAR_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/sonabar)
set(res ${CMAKE_SOURCE_DIR}/src/resources)

install(TARGETS sonabar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SONABAR_HELP} ${res}/Language.de.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/sonabar)
install(FILES ${res}/sonabar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${res}/${SONABAR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${res}/appicon/sonabar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${SONABAR_ICON_SIZES})
  install(FILES ${res}/appicon/sonabar-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sonabar.png)
endforeach()
configure_file(${res}/sonabar.1.in ${CMAKE_BINARY_DIR}/sonabar.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/sonabar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${SONABAR_DOCDIR})

# Last of the install rules: it records the files that those before it put in place.
set(SONABAR_MANIFESTS ${CMAKE_BINARY_DIR}/install-manifests)
file(MAKE_DIRECTORY ${SONABAR_MANIFESTS})
install(CODE "set(SONABAR_MANIFESTS \"${SONABAR_MANIFESTS}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallManifests.cmake)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the files of the last install"
  VERBATIM)
