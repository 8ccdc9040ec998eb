# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Puts the compiled program into the page, so that the trainer is one file: the
# JavaScript as it is, the WebAssembly gzip-compressed (gzip -9) and in base64,
# for the page to unpack with the browser's DecompressionStream.
#   cmake -DPAGE=page.html -DSCRIPT=kvadrum2.js -DWASM=kvadrum2.wasm -DOUTPUT=kvadrum2.html
#         "-DPARTS=classroom.css;keypad.js" -P wrap_page.cmake
# The page's own parts (PARTS: style sheets and scripts) go where the page says
# @KVADRUM_PAGE_PARTS@, each in its element.
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
if(NOT EXISTS "${WASM}")
  message(FATAL_ERROR "${WASM} is missing: link the page's program again")
endif()
# -n: no name or time in the header, so that the same program gives the same page.
execute_process(COMMAND gzip -9 -n -c "${WASM}" OUTPUT_FILE "${OUTPUT}.wasm.gz"
                RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${WASM}")
endif()
execute_process(COMMAND base64 -w 0 "${OUTPUT}.wasm.gz" OUTPUT_VARIABLE wasm
                RESULT_VARIABLE encoded)
file(REMOVE "${OUTPUT}.wasm.gz")
if(NOT encoded EQUAL 0)
  message(FATAL_ERROR "base64 could not encode ${WASM}")
endif()
string(STRIP "${wasm}" wasm)
# Inside a script element the text "</script" would end it.
string(REPLACE "</script" "<\\/script" script "${script}")
string(REPLACE "@KVADRUM_WASM@" "${wasm}" page "${page}")
set(parts "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" text)
  if(part MATCHES "\\.css$")
    string(APPEND parts "<style>\n${text}</style>\n")
  else()
    string(REPLACE "</script" "<\\/script" text "${text}")
    string(APPEND parts "<script>\n${text}</script>\n")
  endif()
endforeach()
string(REPLACE "@KVADRUM_PAGE_PARTS@" "${parts}" page "${page}")
string(REPLACE "@KVADRUM_SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUTPUT}.part" "${page}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
