# `cmake --install` into a scratch prefix installs exactly the expected tree, and both programs
# run from there. The consumer test builds against this prefix afterwards.
#   cmake <common.cmake's arguments> -P prefix.cmake    (installs into WORK_DIR/prefix)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_tool_ran("cmake --install ${BUILD_DIR}" "${status}" "${output}")
tree_files(installed ${prefix})
expect_layout("cmake --install --prefix ${prefix}" ${installed})
expect_programs_run(${prefix}/bin)
