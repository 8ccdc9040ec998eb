# SPDX-License-Identifier: GPL-2.0-or-later
# SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
# Puts the compiled program (JavaScript with the WebAssembly inside) into the
# page, so that the trainer is one file:
#   cmake -DPAGE=page.html -DSCRIPT=kvadrum2.js -DOUTPUT=kvadrum2.html
#         "-DPARTS=classroom.css;keypad.js" -P wrap_page.cmake
# The page's own parts (PARTS: style sheets and scripts) go where the page says
# @KVADRUM_PAGE_PARTS@, each in its element.
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
# The page is one file only with the WebAssembly inside the script.
string(FIND "${script}" "data:application/octet-stream;base64," embedded)
if(embedded EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} does not hold the WebAssembly (SINGLE_FILE): link it again")
endif()
# Inside a script element the text "</script" would end it.
string(REPLACE "</script" "<\\/script" script "${script}")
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
