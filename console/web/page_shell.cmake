# Writes the page's shell with its style sheets written into it, so that
# schemes.html stays one file: cmake -DSHELL=... -DSTYLES=a.css|b.css
# -DOUTPUT=... -P page_shell.cmake
file(READ "${SHELL}" shell)
string(REPLACE "|" ";" sheets "${STYLES}")
set(styles "")
foreach(sheet IN LISTS sheets)
  file(READ "${sheet}" text)
  string(APPEND styles "${text}")
endforeach()
string(REPLACE "{{{ STYLES }}}\n" "${styles}" shell "${shell}")
file(WRITE "${OUTPUT}.part" "${shell}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
