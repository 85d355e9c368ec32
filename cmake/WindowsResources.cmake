# The icon, the version and the manifest of a Windows program of ours, from packaging/windows/:
# sonabar_windows_resources(<target> <file name> <description>).
function(sonabar_windows_resources target file description)
  set(RC_FILE ${file})
  set(RC_NAME ${target})
  set(RC_DESCRIPTION ${description})
  set(RC_ICON ${PROJECT_SOURCE_DIR}/src/resources/appicon/sonabar.ico)
  set(RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(RC_VERSION_DOTS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources/${target})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/sonabar.manifest.in ${dir}/${file}.manifest @ONLY)
  if(MSVC)
    # The linker embeds the manifests among the sources, with no trust entry of its own beside ours.
    set(RC_MANIFEST_LINE "")
    target_sources(${target} PRIVATE ${dir}/${file}.manifest)
    target_link_options(${target} PRIVATE /MANIFESTUAC:NO)
  else()
    # 1: the manifest Windows reads when it starts the program; 24: RT_MANIFEST.
    set(RC_MANIFEST_LINE "1 24 \"${dir}/${file}.manifest\"")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/sonabar.rc.in ${dir}/${file}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${file}.rc)
  # The compiler of resources does not say which files it read.
  set_source_files_properties(${dir}/${file}.rc PROPERTIES OBJECT_DEPENDS "${RC_ICON};${dir}/${file}.manifest")
endfunction()
