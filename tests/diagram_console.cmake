# A Windows console shows the diagram's Korean whatever its code page. Wine gives a program it
# runs on a terminal a console of that terminal, and script(1) gives Wine a terminal: what the
# console shows comes back as that terminal's bytes, in its locale's UTF-8. The console's code
# page there is Wine's, never UTF-8.
#   cmake -DSCRIPT=<script> -DEMULATOR=<wine> -DDIAGRAM=<array2d_diagram.exe>
#         -P diagram_console.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 LC_ALL=
                        ${SCRIPT} -qec "'${EMULATOR}' '${DIAGRAM}' --lang ko --bogus" /dev/null
                OUTPUT_VARIABLE shown ERROR_VARIABLE shown RESULT_VARIABLE status)
# Without the terminal's own controls and its carriage returns.
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[?0-9;]*[a-zA-Z]" "" shown "${shown}")
string(REPLACE "\r" "" shown "${shown}")
set(wanted "array2d_diagram: 알 수 없는 옵션 '--bogus'\n자세한 사용법: 'array2d_diagram --help'\n")
if(NOT shown STREQUAL wanted OR NOT status EQUAL 2)
  message(FATAL_ERROR "a console must show\n${wanted}and end with status 2; it showed\n${shown}"
                      "and ended with ${status}")
endif()
