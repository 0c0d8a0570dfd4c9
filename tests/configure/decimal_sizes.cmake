# The grid's sizes are decimal numbers: a leading zero does not make them octal, and a value
# that is not a whole number is refused when the build is configured, naming the setting.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

configure_scratch(leading_zeros ${SOURCE_DIR} -DMAX_X=010 -DMAX_Y=08 ${only_the_demo})
expect_configured("MAX_X=010 MAX_Y=08")
build_scratch(array2d_demo)
execute_process(COMMAND ${scratch_dir}/array2d_demo OUTPUT_VARIABLE transcript RESULT_VARIABLE status)
string(REGEX MATCHALL "\n-  k:" cells "${transcript}")
list(LENGTH cells cell_count)
if(NOT status EQUAL 0 OR NOT cell_count EQUAL 80 OR NOT transcript MATCHES "k:9   p:7   cnt:79 ")
  message(FATAL_ERROR "MAX_X=010 MAX_Y=08 must build a 10 x 8 grid (80 cells); "
                      "the run wrote ${cell_count} cells and ended with ${status}:\n${transcript}")
endif()

foreach(refused IN ITEMS "MAX_X=2x" "MAX_Y=1.5" "MAX_X=" "MAX_Y=+3")
  string(REPLACE "=" ";" parts "${refused}")
  list(GET parts 0 setting)
  string(REPLACE "${setting}=" "" value "${refused}")
  configure_scratch(refused ${SOURCE_DIR} -D${refused} ${only_the_demo})
  if(scratch_status EQUAL 0)
    message(FATAL_ERROR "-D${refused} must be refused when the build is configured")
  endif()
  expect_output("-D${refused}" "${setting} must be a whole number, got '${value}'")
endforeach()
