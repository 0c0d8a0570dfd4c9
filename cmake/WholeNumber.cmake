# array2d_whole_number(<out> <setting> <value>): sets <out> to <value> as a plain decimal
# number, so that a leading zero never makes the compiler read it as octal: 010 gives 10,
# 08 gives 8, -04 gives -4. Anything but an optional minus sign and digits is refused, naming
# the setting.
function(array2d_whole_number out setting value)
  if(NOT value MATCHES "^(-?)0*([0-9]+)$")
    message(FATAL_ERROR "${setting} must be a whole number, got '${value}'")
  endif()
  set(sign "${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_2 STREQUAL "0")
    set(sign "")
  endif()
  set(${out} "${sign}${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# array2d_int_size(<out> <setting> <value>): as array2d_whole_number, then refuses a number
# outside 0 to INT_MAX, naming the setting and its range: the program holds each size in an int.
function(array2d_int_size out setting value)
  array2d_whole_number(number ${setting} "${value}")
  if(number LESS 0 OR number GREATER 2147483647)
    message(FATAL_ERROR "${setting} must be from 0 to 2147483647 (INT_MAX), got '${value}'")
  endif()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()
