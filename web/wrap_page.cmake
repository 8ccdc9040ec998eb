# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Puts the compiled program (JavaScript with the WebAssembly inside) into the
# page, so that the trainer is one file:
#   cmake -DPAGE=page.html -DSCRIPT=kvadrum2.js -DOUTPUT=kvadrum2.html -P wrap_page.cmake
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
# The page is one file only with the WebAssembly inside the script.
string(FIND "${script}" "data:application/octet-stream;base64," embedded)
if(embedded EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} does not hold the WebAssembly (SINGLE_FILE): link it again")
endif()
# Inside a script element the text "</script" would end it.
string(REPLACE "</script" "<\\/script" script "${script}")
string(REPLACE "@KVADRUM_SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUTPUT}.part" "${page}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
