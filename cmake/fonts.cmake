# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Font conversion at build time: two host tools turn the font files named by
# KVADRUM_HERSHEY_FONT and KVADRUM_UNIFONT_HEX into C++ sources compiled into the
# core library, so the program reads no font file at run time. A source is made
# again when its font file, its tool or the configured path changes.

set(KVADRUM_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${KVADRUM_GENERATED_DIR}")

# Rewritten only when the path changes, so that pointing the cache variable at
# another (perhaps older) file also remakes the source.
file(CONFIGURE OUTPUT "${KVADRUM_GENERATED_DIR}/hershey_font_path.txt"
     CONTENT "${KVADRUM_HERSHEY_FONT}\n")
file(CONFIGURE OUTPUT "${KVADRUM_GENERATED_DIR}/unifont_hex_path.txt"
     CONTENT "${KVADRUM_UNIFONT_HEX}\n")

add_executable(hershey_to_font "${PROJECT_SOURCE_DIR}/tools/hershey_to_font.cpp")
target_include_directories(hershey_to_font PRIVATE "${PROJECT_SOURCE_DIR}/machine")

# The code page comes from the text console's own table.
add_executable(unifont_to_cp437 "${PROJECT_SOURCE_DIR}/tools/unifont_to_cp437.cpp"
                                "${PROJECT_SOURCE_DIR}/machine/console/cp437.cpp")
target_include_directories(unifont_to_cp437 PRIVATE "${PROJECT_SOURCE_DIR}/machine")
target_link_libraries(unifont_to_cp437 PRIVATE kvadrum_base)

if(EMSCRIPTEN)
  # In the browser build the tools run under Node.js (the WebAssembly inside the
  # script) and read the font files from disk.
  target_link_options(hershey_to_font PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
  target_link_options(unifont_to_cp437 PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
endif()

add_custom_command(
  OUTPUT "${KVADRUM_GENERATED_DIR}/stroke_font_data.cpp"
  COMMAND hershey_to_font "${KVADRUM_HERSHEY_FONT}"
          "${KVADRUM_GENERATED_DIR}/stroke_font_data.cpp"
  DEPENDS hershey_to_font "${KVADRUM_HERSHEY_FONT}"
          "${KVADRUM_GENERATED_DIR}/hershey_font_path.txt"
  COMMENT "Converting the Hershey font into the stroke font image"
  VERBATIM)

add_custom_command(
  OUTPUT "${KVADRUM_GENERATED_DIR}/console_font_data.cpp"
  COMMAND unifont_to_cp437 "${KVADRUM_UNIFONT_HEX}"
          "${KVADRUM_GENERATED_DIR}/console_font_data.cpp"
  DEPENDS unifont_to_cp437 "${KVADRUM_UNIFONT_HEX}"
          "${KVADRUM_GENERATED_DIR}/unifont_hex_path.txt"
  COMMENT "Converting the code page 437 glyphs of unifont for the text console"
  VERBATIM)

set(KVADRUM_FONT_SOURCES
    "${KVADRUM_GENERATED_DIR}/stroke_font_data.cpp"
    "${KVADRUM_GENERATED_DIR}/console_font_data.cpp")
