# Writes the fuzz target's seeds into CORPUS: the transcript of each program in DEMOS, with its
# own line ends and with CRLF, a copy of each file in RECORDED, and a run whose fourth line is
# longer than any line the reader takes whole. Each is written after the target's two bytes of
# settings (diagram_fuzz.cpp), several times over: read a whole chunk at a time, a byte at a
# time and 8 bytes at a time, each with another line drawn by --at and another language.
file(MAKE_DIRECTORY ${CORPUS})

# The settings, each two bytes below 128: how many bytes a read gives (1 << (b % 17)), then
# --at's line (b >> 1, from 0 the first to 63 the last) and the language (b & 1, Korean).
string(ASCII 16 126 chunk_reads)        # 64 KiB, the last line, English
string(ASCII 17 65 byte_reads)          # 1 byte, about the middle, Korean
string(ASCII 3 17 eight_byte_reads)     # 8 bytes, near the start, Korean
string(ASCII 16 32 chunk_reads_quarter) # 64 KiB, a quarter in, English

# seed(<name> <transcript>): the transcript with each of the settings.
function(seed name transcript)
  file(WRITE ${CORPUS}/${name}.txt "${chunk_reads}${transcript}")
  file(WRITE ${CORPUS}/${name}.bytes.txt "${byte_reads}${transcript}")
  file(WRITE ${CORPUS}/${name}.eight.txt "${eight_byte_reads}${transcript}")
endfunction()

foreach(demo IN LISTS DEMOS)
  get_filename_component(name ${demo} NAME_WE)
  # A run that stops at the summary ends with status 1, its transcript complete.
  execute_process(COMMAND ${demo} OUTPUT_VARIABLE transcript RESULT_VARIABLE ignored)
  seed(${name} "${transcript}")
  string(REPLACE "\n" "\r\n" crlf "${transcript}")
  file(WRITE ${CORPUS}/${name}.crlf.txt "${chunk_reads_quarter}${crlf}")
endforeach()
foreach(file IN LISTS RECORDED)
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} transcript)
  seed(recorded_${name} "${transcript}")
endforeach()

# The refusal of a line too long to take whole: 4 MiB (4,194,304 bytes) and one more, where the
# first storage line of the first demo's run belongs.
list(GET DEMOS 0 first)
execute_process(COMMAND ${first} OUTPUT_VARIABLE transcript RESULT_VARIABLE ignored)
string(REGEX MATCH "^[^\n]*\n[^\n]*\n[^\n]*\n" header "${transcript}")
string(REPEAT "f" 4194305 endless)
file(WRITE ${CORPUS}/endless_line.txt "${chunk_reads}${header}${endless}\n")
file(TOUCH ${CORPUS}/.written)
