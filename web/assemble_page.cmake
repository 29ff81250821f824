cmake_minimum_required(VERSION 3.25)
# Puts the style and the bundled script inline into the page's template, so
# that the page is one file; given the window's DESCRIPTION, titled with its
# caption.
file(READ ${TEMPLATE} page)
if(DEFINED DESCRIPTION)
  file(READ ${DESCRIPTION} description)
  string(JSON caption GET "${description}" window caption)
  string(REPLACE "@CAPTION@" "${caption}" page "${page}")
endif()
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
# Inline, this would end the script element early.
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} contains </script and cannot be inlined")
endif()
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
