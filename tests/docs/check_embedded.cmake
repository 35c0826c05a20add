# Checks that a page of the documentation shows a tested program whole: the
# fenced block that follows the line "<!-- the whole of FILE -->" in DOC must
# equal FILE (relative to the page's folder), line for line.
# cmake -DDOC=docs/page.md -DFILE=examples/x.cpp -P check_embedded.cmake
file(READ ${DOC} page)
get_filename_component(folder ${DOC} DIRECTORY)
file(READ ${folder}/${FILE} program)
string(FIND "${page}" "<!-- the whole of ${FILE} -->\n" at)
if(at LESS 0)
  message(FATAL_ERROR "${DOC} has no marker <!-- the whole of ${FILE} -->")
endif()
string(SUBSTRING "${page}" ${at} -1 rest)
# The fence line after the marker, then everything up to the closing fence.
string(REGEX MATCH "-->\n```[a-z+]*\n" opening "${rest}")
string(LENGTH "${opening}" skip)
string(FIND "${rest}" "${opening}" start)
math(EXPR start "${start} + ${skip}")
string(SUBSTRING "${rest}" ${start} -1 body)
string(FIND "${body}" "\n```\n" end)
if(NOT opening OR end LESS 0)
  message(FATAL_ERROR "${DOC}: no fenced block after the marker for ${FILE}")
endif()
math(EXPR end "${end} + 1")
string(SUBSTRING "${body}" 0 ${end} shown)
if(NOT shown STREQUAL program)
  message(FATAL_ERROR "${DOC} shows ${FILE} differently from the file: update the page")
endif()
message(STATUS "${DOC} shows ${FILE} whole")
