# --version: each program prints its name and project(VERSION) on one line. The demo reads
# it only as its single argument: with any other arguments, --version among them, it runs as
# it always has. The diagram answers --version wherever it stands, but beside an unknown
# option, which it refuses first.
#   cmake <common.cmake's arguments> -DDEMO=<program> -DDIAGRAM=<program> -P version.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(NOT VERSION MATCHES "^[0-9]+[.][0-9]+[.][0-9]+$")
  message(FATAL_ERROR "the project's version must be major.minor.patch, got '${VERSION}'")
endif()
expect_version(${DEMO} array2d_demo "${demo_line_end}" --version)
foreach(arguments IN ITEMS "--version" "--text|--version" "--version|--lang=ko")
  string(REPLACE "|" ";" arguments "${arguments}")
  expect_version(${DIAGRAM} array2d_diagram "\n" ${arguments})
endforeach()

# The demo's transcript with its addresses (every run of five or more hex digits) masked, since
# they change from run to run; sets transcript and transcript_status.
function(masked_run)
  run(${DEMO} ${ARGN})
  string(REGEX REPLACE "[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]+" "@" masked "${run_out}")
  set(transcript "${masked}" PARENT_SCOPE)
  set(transcript_status "${run_status}" PARENT_SCOPE)
endfunction()

masked_run()
set(plain "${transcript}")
set(plain_status "${transcript_status}")
if(NOT plain MATCHES "Array2")
  message(FATAL_ERROR "array2d_demo without arguments wrote no complete transcript:\n${plain}")
endif()
foreach(arguments IN ITEMS "--version|extra" "extra|--version" "--version|--version" "--Version"
                           "--version=1" "-version" "--versio" " --version")
  string(REPLACE "|" ";" arguments "${arguments}")
  masked_run(${arguments})
  if(NOT transcript STREQUAL plain OR NOT transcript_status EQUAL plain_status)
    string(REPLACE ";" "' '" arguments "${arguments}")
    message(FATAL_ERROR "array2d_demo '${arguments}' must run as without arguments (status "
                        "${plain_status}); it ended with ${transcript_status}:\n${transcript}")
  endif()
endforeach()

# A version line that cannot be written is a failure, never a silent success; the demo says
# why, naming the version, as on every way out. Linux has a device on which every write fails for want of space;
# Windows has none.
if(NOT WINDOWS)
  execute_process(COMMAND ${DEMO} --version OUTPUT_FILE /dev/full ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  set(wanted "array2d_demo: cannot write the version to standard output: No space left on device\n")
  if(NOT status EQUAL 1 OR NOT err STREQUAL wanted)
    message(FATAL_ERROR "array2d_demo --version > /dev/full must end with status 1 and say "
                        "'${wanted}'; it ended with ${status}, saying '${err}'")
  endif()
  execute_process(COMMAND ${DIAGRAM} --version OUTPUT_FILE /dev/full RESULT_VARIABLE status)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "array2d_diagram --version > /dev/full must end with status 1, got ${status}")
  endif()
endif()
