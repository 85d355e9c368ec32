# What wixl leaves out of the installer, filled in with msitools' msibuild (Debian: msitools):
#   cmake -DMSI=<msi> -DDIST=<the shipped folder> -DMSIINFO=<msiinfo> -DMSIBUILD=<msibuild> -P MsiTables.cmake
# - Each program's and DLL's version (from its VERSIONINFO) in the File table, which decides whether a
#   file on disk is replaced; versioned files have no hash in MsiFileHash.
# - A newer build of the same version replaces the installed one too (as WiX's AllowSameVersionUpgrades),
#   rather than being installed beside it under a new product code.
cmake_minimum_required(VERSION 3.25)
foreach(v MSI DIST MSIINFO MSIBUILD)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "MsiTables.cmake needs -D${v}=...")
  endif()
endforeach()

# The file version of a PE file, a.b.c.d; empty when it has no VERSIONINFO. Its fixed part begins
# with the signature FEEF04BD (little-endian), then the structure's version, then the file version.
function(pe_file_version file out)
  file(READ ${file} hex HEX)
  set(${out} "" PARENT_SCOPE)
  while(TRUE)
    string(FIND "${hex}" "bd04effe" at)
    if(at LESS 0)
      return()
    endif()
    math(EXPR parity "${at} % 2")
    if(parity EQUAL 0)
      break()
    endif()
    # Not on a byte's edge: look on after it.
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${hex}" ${after} -1 hex)
  endwhile()
  math(EXPR ms "${at} + 16")
  string(SUBSTRING "${hex}" ${ms} 16 words)
  set(parts)
  # Each 32-bit half holds two 16-bit numbers, the high one first in the version.
  foreach(start 4 0 12 8)
    string(SUBSTRING "${words}" ${start} 4 w)
    string(SUBSTRING "${w}" 2 2 high)
    string(SUBSTRING "${w}" 0 2 low)
    math(EXPR n "0x${high}${low}")
    list(APPEND parts ${n})
  endforeach()
  list(JOIN parts "." version)
  set(${out} ${version} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${MSIINFO} export ${MSI} File OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msiinfo could not read the File table of ${MSI}")
endif()
string(REPLACE "\r" "" table "${table}")
string(REPLACE "\n" ";" rows "${table}")
file(GLOB_RECURSE shipped LIST_DIRECTORIES false ${DIST}/*)
set(queries)
foreach(row ${rows})
  string(REPLACE "\t" ";" columns "${row}")
  list(LENGTH columns count)
  if(count LESS 3)
    continue()
  endif()
  list(GET columns 0 id)
  list(GET columns 2 name)
  # The long name after the short one, when both are given.
  string(REGEX REPLACE "^[^|]*\\|" "" name "${name}")
  if(NOT name MATCHES "\\.(exe|dll|com)$")
    continue()
  endif()
  set(path)
  foreach(f ${shipped})
    cmake_path(GET f FILENAME n)
    if(n STREQUAL name)
      set(path ${f})
    endif()
  endforeach()
  if(NOT path)
    message(FATAL_ERROR "${name} of the installer is not in ${DIST}")
  endif()
  pe_file_version(${path} version)
  if(version)
    list(APPEND queries -q "UPDATE `File` SET `Version` = '${version}' WHERE `File` = '${id}'"
                        -q "DELETE FROM `MsiFileHash` WHERE `File_` = '${id}'")
  endif()
endforeach()

execute_process(COMMAND ${MSIINFO} export ${MSI} Upgrade OUTPUT_VARIABLE upgrade)
string(REGEX MATCH "\n(\\{[0-9A-F-]+\\})\t\t([0-9.]+)\t\t1\t\tWIX_UPGRADE_DETECTED" found "${upgrade}")
if(NOT found)
  message(FATAL_ERROR "no upgrade rule of wixl's MajorUpgrade in ${MSI}")
endif()
# 513: migrate the features, the highest version included.
list(APPEND queries
  -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
  -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${CMAKE_MATCH_1}', '${CMAKE_MATCH_2}', 513, 'WIX_UPGRADE_DETECTED')")

execute_process(COMMAND ${MSIBUILD} ${MSI} ${queries} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msibuild could not update ${MSI}")
endif()
