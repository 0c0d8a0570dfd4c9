# cmake -DVALGRIND=<valgrind> -DPOINTER_SIZE=<bytes>
#       -DSMALL=<demo> -DSMALL_ROWS=<n> -DSMALL_COLS=<n>
#       -DLARGE=<demo> -DLARGE_ROWS=<n> -DLARGE_COLS=<n> -P heap_use.cmake
# Fails unless the grid's heap use is one block for the row array plus one per row: between
# two shapes, the number of blocks must differ by exactly the rows added, and the bytes by
# exactly the row objects (a pointer and an int, padded) and ints added. Whatever else the
# process allocates is the same in both runs.
function(heap_use program allocs bytes)
  execute_process(COMMAND ${VALGRIND} ${program} OUTPUT_QUIET ERROR_VARIABLE report)
  if(NOT report MATCHES "total heap usage: ([0-9,]+) allocs, [0-9,]+ frees, ([0-9,]+) bytes")
    message(FATAL_ERROR "heap_use: no heap summary from ${program}\n${report}")
  endif()
  string(REPLACE "," "" count "${CMAKE_MATCH_1}")
  string(REPLACE "," "" size "${CMAKE_MATCH_2}")
  set(${allocs} ${count} PARENT_SCOPE)
  set(${bytes} ${size} PARENT_SCOPE)
endfunction()

heap_use(${SMALL} small_allocs small_bytes)
heap_use(${LARGE} large_allocs large_bytes)
math(EXPR extra_allocs "${large_allocs} - ${small_allocs}")
math(EXPR extra_bytes "${large_bytes} - ${small_bytes}")
math(EXPR expected_allocs "${LARGE_ROWS} - ${SMALL_ROWS}")
math(EXPR expected_bytes "(${LARGE_ROWS} - ${SMALL_ROWS}) * 2 * ${POINTER_SIZE}
                          + (${LARGE_ROWS} * ${LARGE_COLS} - ${SMALL_ROWS} * ${SMALL_COLS}) * 4")
if(NOT extra_allocs EQUAL expected_allocs OR NOT extra_bytes EQUAL expected_bytes)
  message(FATAL_ERROR "heap_use: ${LARGE_ROWS} x ${LARGE_COLS} takes ${extra_allocs} more blocks and "
                      "${extra_bytes} more bytes than ${SMALL_ROWS} x ${SMALL_COLS}; "
                      "expected ${expected_allocs} and ${expected_bytes}")
endif()
