# Helpers for the configure.* tests. Each case configures a source tree in a scratch folder
# of its own, as the enclosing build was configured: the same generator, compiler and flags.
# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DGENERATOR=<generator>
#       -DCXX_COMPILER=<compiler> -DCXX_FLAGS=<flags> -DMULTI_CONFIG=<bool> -P <case>.cmake

# Only the demo: no tests, benchmark or static analysis inside the scratch build.
set(only_the_demo -DARRAY2D_BUILD_TESTS=OFF -DARRAY2D_BUILD_BENCH=OFF -DARRAY2D_LINT=OFF)

# configure_scratch(<name> <source> <-D arguments...>): configures <source> into
# WORK_DIR/<name>, with the environment variables in scratch_env (NAME=value ...) where a case
# sets it; sets scratch_dir, scratch_status (0 on success) and scratch_output.
function(configure_scratch name source)
  set(dir ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${scratch_env} ${CMAKE_COMMAND} -S ${source} -B ${dir} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(scratch_dir ${dir} PARENT_SCOPE)
  set(scratch_status ${status} PARENT_SCOPE)
  set(scratch_output "${output}" PARENT_SCOPE)
endfunction()

# build_scratch(<target>): builds <target> in the last scratch folder, or fails the case.
function(build_scratch target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${scratch_dir} --target ${target} --config Release
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "building ${target} in ${scratch_dir} failed:\n${output}")
  endif()
endfunction()

# expect_configured(<what>): fails the case unless the last configure succeeded.
function(expect_configured what)
  if(NOT scratch_status EQUAL 0)
    message(FATAL_ERROR "${what}: configure failed:\n${scratch_output}")
  endif()
endfunction()

# expect_output(<what> <text>): fails the case unless the last configure wrote <text>, where
# CMake may have broken a long message into indented lines.
function(expect_output what text)
  string(REGEX REPLACE "[ \n]+" " " output "${scratch_output}")
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: configure did not say '${text}':\n${scratch_output}")
  endif()
endfunction()
