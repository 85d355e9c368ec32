# The Debian package, built by CPack from a Release build:
#
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
#   cmake --build build-release --parallel "$(nproc)"
#   (cd build-release && cpack -G DEB)

set(CPACK_PACKAGE_NAME sonabar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sonabar developers")
set(CPACK_PACKAGE_CONTACT "The Sonabar developers <sonabar-feedback@lists.sourceforge.net>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compact audio mixer in the system tray")
# Lines of at most 80 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Sonabar lives in the notification area and shows, in a small caption-less\n"
  "window, one narrow strip per mixer line: the master output and each program\n"
  "playing through it (PulseAudio or PipeWire), or the sound card's own lines\n"
  "(ALSA). Each strip has a volume slider, a percentage readout and a mute\n"
  "marker.\n"
  "\n"
  "Everything can be driven from the keyboard. Sonabar keeps ten audio profiles,\n"
  "mutes and unmutes at a time of day, and starts the desktop's sound tools.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only Sonabar's own component: installing it this way leaves the manifest of a user's own
# `cmake --install` (install_manifest.txt, which the uninstall target reads) as it was.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Sonabar;sonabar;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libasound is opened at run time (the ALSA back end, without a sound server), so dpkg-shlibdeps does
# not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2 (>= 1.1)")
# Qt's Wayland plug-in: without it a Wayland desktop runs the program through XWayland, or not at all
# where there is none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pavucontrol")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian's own touches on the staged files: compressed manual page and change log.
configure_file(${CMAKE_SOURCE_DIR}/cmake/DebianFiles.cmake.in ${CMAKE_BINARY_DIR}/DebianFiles.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/DebianFiles.cmake)

include(CPack)
