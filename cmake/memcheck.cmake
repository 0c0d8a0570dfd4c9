# cmake -DVALGRIND=<valgrind> -DPROGRAM=<program> [-DARGS=<arguments>] -P memcheck.cmake
# Fails unless PROGRAM (with ARGS, split as a shell would) runs under memcheck with no error,
# no leak of any kind, and every heap block freed but those valgrind.supp names (memory of the
# runtime's that a program cannot free). valgrind's own exit status decides; its report is
# shown on failure.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${VALGRIND} --error-exitcode=99 --leak-check=full --show-leak-kinds=all
          --errors-for-leak-kinds=all --suppressions=${CMAKE_CURRENT_LIST_DIR}/valgrind.supp
          ${PROGRAM} ${args}
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "memcheck: ${PROGRAM} ended with status ${status}\n${report}")
endif()
string(REGEX MATCH "in use at exit: ([0-9,]+) bytes" in_use "${report}")
set(in_use "${CMAKE_MATCH_1}")
string(REGEX MATCH "suppressed: ([0-9,]+) bytes" suppressed "${report}")
set(suppressed "${CMAKE_MATCH_1}")
if(NOT in_use STREQUAL "0" AND NOT in_use STREQUAL suppressed)
  message(FATAL_ERROR "memcheck: ${PROGRAM} did not free every heap block\n${report}")
endif()
