# Removes the files listed in an install manifest, then the folders of Sonabar's own that are left
# empty. The users' settings (~/.config/sonabar) and autostart entries are theirs and stay.
#
#   cmake -DMANIFEST=build/install_manifest.txt -P cmake/Uninstall.cmake    # the last install
#   cmake -DPREFIX=/usr/local -DBUILD=build -P cmake/Uninstall.cmake        # the one under a prefix

if(DEFINED PREFIX)
  if(NOT DEFINED BUILD)
    message(FATAL_ERROR "PREFIX needs BUILD, the build folder that was installed from.")
  endif()
  include("${CMAKE_CURRENT_LIST_DIR}/InstallManifests.cmake")
  get_filename_component(BUILD "${BUILD}" ABSOLUTE)
  sonabar_manifest_for("${BUILD}/install-manifests" "${PREFIX}" MANIFEST)
endif()
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: no install manifest at '${MANIFEST}'. "
                      "It is written by 'cmake --install'.")
endif()

file(STRINGS "${MANIFEST}" files)
set(own_folders "")
foreach(f IN LISTS files)
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
    if(EXISTS "${f}" OR IS_SYMLINK "${f}")
      message(FATAL_ERROR "Could not remove ${f}")
    endif()
  endif()
  get_filename_component(folder "${f}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "sonabar")
    list(APPEND own_folders "${folder}")
  endif()
endforeach()

list(REMOVE_DUPLICATES own_folders)
foreach(folder IN LISTS own_folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
message(STATUS "Settings in ~/.config/sonabar and an autostart entry, if any, are left in place.")
