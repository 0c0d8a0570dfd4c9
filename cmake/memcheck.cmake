# cmake -DVALGRIND=<valgrind> -DPROGRAM=<program> [-DARGS=<arguments>] -P memcheck.cmake
# Fails unless PROGRAM (with ARGS, split as a shell would) runs under memcheck with no error,
# no leak of any kind, and every heap block freed. valgrind's own exit status decides; its
# report is shown on failure.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${VALGRIND} --error-exitcode=99 --leak-check=full --show-leak-kinds=all
          --errors-for-leak-kinds=all ${PROGRAM} ${args}
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "memcheck: ${PROGRAM} ended with status ${status}\n${report}")
endif()
if(NOT report MATCHES "All heap blocks were freed")
  message(FATAL_ERROR "memcheck: ${PROGRAM} did not free every heap block\n${report}")
endif()
