# Writes the fuzz target's seeds into CORPUS: the transcript of each program in DEMOS, with
# its own line ends and with CRLF, and a copy of each file in RECORDED.
file(MAKE_DIRECTORY ${CORPUS})
foreach(demo IN LISTS DEMOS)
  get_filename_component(name ${demo} NAME_WE)
  # A run that stops at the summary ends with status 1, its transcript complete.
  execute_process(COMMAND ${demo} OUTPUT_FILE ${CORPUS}/${name}.txt RESULT_VARIABLE ignored)
  file(READ ${CORPUS}/${name}.txt transcript)
  string(REPLACE "\n" "\r\n" crlf "${transcript}")
  file(WRITE ${CORPUS}/${name}.crlf.txt "${crlf}")
endforeach()
foreach(file IN LISTS RECORDED)
  file(COPY ${file} DESTINATION ${CORPUS})
endforeach()
file(TOUCH ${CORPUS}/.written)
