# The grid's sizes are decimal numbers: a leading zero does not make them octal, and a value
# that is not a whole number, or not an int's size, is refused when the build is configured,
# naming the setting.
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

# expect_refused(<message> <setting=value>...): configuring with these settings must fail, and
# say <message>.
function(expect_refused message)
  list(TRANSFORM ARGN PREPEND "-D" OUTPUT_VARIABLE settings)
  configure_scratch(refused ${SOURCE_DIR} ${settings} ${only_the_demo})
  if(scratch_status EQUAL 0)
    message(FATAL_ERROR "${settings} must be refused when the build is configured")
  endif()
  expect_output("${settings}" "${message}")
endfunction()

# Each refusal names the setting and the value as given: not a whole number, or outside an
# int's sizes (0 to INT_MAX), or more cells than the run's int counter holds.
expect_refused("MAX_X must be a whole number, got '2x'" MAX_X=2x)
expect_refused("MAX_Y must be a whole number, got '1.5'" MAX_Y=1.5)
expect_refused("MAX_X must be a whole number, got ''" MAX_X=)
expect_refused("MAX_Y must be a whole number, got '+3'" MAX_Y=+3)
set(int_size "must be from 0 to 2147483647 (INT_MAX)")
expect_refused("MAX_X ${int_size}, got '2147483648'" MAX_X=2147483648)
expect_refused("MAX_Y ${int_size}, got '2147483648'" MAX_Y=2147483648)
expect_refused("MAX_X ${int_size}, got '-04'" MAX_X=-04)
expect_refused("MAX_Y ${int_size}, got '-1'" MAX_Y=-1)
expect_refused("MAX_Y ${int_size}, got '99999999999999999999'" MAX_Y=99999999999999999999)
set(cells "MAX_X * MAX_Y must not exceed 2147483647 (INT_MAX): the run counts its cells in an int")
expect_refused("${cells}; got 65536 * 32768" MAX_X=65536 MAX_Y=32768)
expect_refused("${cells}; got 2147483647 * 2147483647" MAX_X=2147483647 MAX_Y=2147483647)

# The largest sizes are configured (and built by the settings.* tests).
foreach(sizes IN ITEMS "MAX_X=2147483647;MAX_Y=1" "MAX_X=0;MAX_Y=2147483647"
                       "MAX_X=1;MAX_Y=002147483647")
  list(TRANSFORM sizes PREPEND "-D" OUTPUT_VARIABLE settings)
  configure_scratch(largest ${SOURCE_DIR} ${settings} ${only_the_demo})
  expect_configured("${settings}")
endforeach()
