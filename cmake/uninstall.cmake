# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# cmake --build BUILD --target uninstall: removes every file that the last install
# from this build folder copied (install_manifest.txt) and then the folders that
# the install made, when they are empty (a file put there by someone else keeps
# its folder). Set by the caller: KVADRUM_BINARY_DIR.
set(manifest "${KVADRUM_BINARY_DIR}/install_manifest.txt")
set(record "${KVADRUM_BINARY_DIR}/install_folders.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "uninstall: ${manifest} not found: nothing was installed from this build folder")
endif()

file(STRINGS "${manifest}" files)
set(failed 0)
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(WARNING "uninstall: cannot remove ${file}")
      set(failed 1)
    endif()
  endif()
endforeach()

set(folders "")
if(EXISTS "${record}")
  file(STRINGS "${record}" folders)
endif()
# The deepest first, so that a folder is empty when its parent is tried.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(left STREQUAL "")
      message(STATUS "Removing folder: ${folder}")
      file(REMOVE_RECURSE "${folder}")
    else()
      message(STATUS "Keeping folder (not empty): ${folder}")
    endif()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "uninstall: some files could not be removed")
endif()
file(REMOVE "${record}")
