# The files of each install from a build, kept by prefix in the build's install-manifests/ folder, so
# that an install under one prefix (the system's, with sudo) can be removed after one under another (a
# user's own ~/.local). CMake's own install_manifest.txt names only the last install's files.

# The manifest of the install under prefix.
function(sonabar_manifest_for folder prefix out)
  get_filename_component(prefix "${prefix}" ABSOLUTE)
  string(MAKE_C_IDENTIFIER "${prefix}" name)
  # Told apart also where two prefixes make one identifier (/opt/a.b, /opt/a_b).
  string(SHA1 hash "${prefix}")
  string(SUBSTRING "${hash}" 0 8 hash)
  set(${out} "${folder}/${name}-${hash}.txt" PARENT_SCOPE)
endfunction()

# Run at the end of a plain `cmake --install`, which sets SONABAR_MANIFESTS to the folder; included
# elsewhere, only the function above. Not for a staged install (DESTDIR, as CPack makes) or one
# component's: the first's paths are not where the files end up, the second holds only some of them.
if(NOT DEFINED SONABAR_MANIFESTS OR CMAKE_INSTALL_COMPONENT OR NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
sonabar_manifest_for("${SONABAR_MANIFESTS}" "${CMAKE_INSTALL_PREFIX}" manifest)
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" content)
file(WRITE "${manifest}" "${content}\n")
# CMake writes install_manifest.txt after this. One left by another user (root's, after sudo) could not
# be written over and would fail this install at its very end; this install's files are what it gets.
get_filename_component(build "${SONABAR_MANIFESTS}" DIRECTORY)
file(REMOVE "${build}/install_manifest.txt")
