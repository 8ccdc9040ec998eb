# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Run by `cmake --install` before anything is copied: notes which of the folders
# that the install fills are not there yet, so that uninstall removes exactly the
# folders the install made. Set by the caller: KVADRUM_INSTALL_FOLDERS (relative
# to the prefix) and KVADRUM_INSTALL_RECORD (the list, kept in the build folder).
# A later install adds to the list; a folder made by an earlier one stays in it.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made "")
if(EXISTS "${KVADRUM_INSTALL_RECORD}")
  file(STRINGS "${KVADRUM_INSTALL_RECORD}" made)
endif()
foreach(folder IN LISTS KVADRUM_INSTALL_FOLDERS)
  set(path "${prefix}/${folder}")
  # The folder and each of its parents up to the prefix itself.
  while(NOT path STREQUAL "" AND NOT path STREQUAL "/")
    if(NOT EXISTS "${path}")
      list(APPEND made "${path}")
    endif()
    if(path STREQUAL prefix)
      break()
    endif()
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${KVADRUM_INSTALL_RECORD}" "${text}\n")
