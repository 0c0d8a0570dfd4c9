# A project outside this tree finds the installed package (install.prefix's, in
# WORK_DIR/prefix), builds against array2d::arrays and runs; find_package accepts a request
# for the same major version, no newer, and refuses any other major version.
#   cmake <common.cmake's arguments> -DGENERATOR=<generator> -DCXX_COMPILER=<compiler>
#         -DCXX_FLAGS=<flags> [-DTOOLCHAIN=<toolchain file>] -P consumer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(prefix ${WORK_DIR}/prefix)
set(find_the_package -DCMAKE_PREFIX_PATH=${prefix})
if(TOOLCHAIN)
  # A cross build looks for packages under the target's root only; the package is named directly.
  set(find_the_package -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
                       -Darray2d_DIR=${prefix}/share/cmake/array2d)
endif()

# configure_consumer(<requested version>): sets consumer_dir, consumer_status, consumer_output.
function(configure_consumer requested)
  set(dir ${WORK_DIR}/consumer-${requested})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/consumer -B ${dir}
            -G ${GENERATOR} ${find_the_package} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
            "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=${CONFIG}
            -DARRAY2D_REQUESTED_VERSION=${requested}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(consumer_dir ${dir} PARENT_SCOPE)
  set(consumer_status ${status} PARENT_SCOPE)
  set(consumer_output "${output}" PARENT_SCOPE)
endfunction()

string(REPLACE "." ";" parts ${VERSION})
list(GET parts 0 major)
list(GET parts 1 minor)
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${minor} + 1")
math(EXPR previous_major "${major} - 1")
set(accepted ${VERSION} ${major}.${minor} ${major})
set(refused ${next_major} ${major}.${next_minor})
if(major GREATER 0)
  list(APPEND refused ${previous_major})
endif()

foreach(requested IN LISTS refused)
  configure_consumer(${requested})
  # Refused for its version, not for want of a package: the message names the one it found.
  if(consumer_status EQUAL 0 OR NOT consumer_output MATCHES "version: ${VERSION}")
    message(FATAL_ERROR "find_package(array2d ${requested}) must refuse version ${VERSION}:\n"
                        "${consumer_output}")
  endif()
endforeach()
foreach(requested IN LISTS accepted)
  configure_consumer(${requested})
  check_tool_ran("configuring the consumer, find_package(array2d ${requested})"
                 "${consumer_status}" "${consumer_output}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${consumer_dir} --config ${CONFIG}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_tool_ran("building the consumer" "${status}" "${output}")
run(${consumer_dir}/consumer${exe})
# Its last line (run_out has LF line ends on every platform).
if(NOT run_status EQUAL 0 OR NOT run_out MATCHES "consumer: 3 x 2 grid, sum 15\n$")
  message(FATAL_ERROR "the consumer must end with its sum and status 0; it ended with "
                      "${run_status}:\n${run_out}${run_err}")
endif()
