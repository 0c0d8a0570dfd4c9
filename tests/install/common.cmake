# Helpers for the version, install.* and package.* tests, run with cmake -P. Every case is given:
#   -DSOURCE_DIR=<project> -DBUILD_DIR=<built build folder> -DCONFIG=<configuration>
#   -DWORK_DIR=<scratch folder> -DVERSION=<project(VERSION)> -DWINDOWS=<ON for a Windows build>
#   -DEMULATOR=<what runs the build's programs here: wine, or nothing>

if(WINDOWS)
  set(exe .exe)
  set(demo_line_end "\r\n")  # the demo writes standard output in text mode
else()
  set(exe "")
  set(demo_line_end "\n")
endif()

# The installed tree, relative to its top: exactly these files and those a case names in
# package_only, and nothing else. docs/ is installed whole, so its files come from the source
# tree; a Windows build moves its console note to the top.
function(expected_layout out)
  set(files bin/array2d_demo${exe} bin/array2d_diagram${exe} include/array2d/arrays.h
      share/cmake/array2d/array2dConfig.cmake share/cmake/array2d/array2dConfigVersion.cmake
      share/cmake/array2d/array2dTargets.cmake share/doc/array2d-demo/README.md
      share/doc/array2d-demo/LICENSE ${package_only})
  file(GLOB_RECURSE docs RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/docs/*)
  if(WINDOWS)
    list(REMOVE_ITEM docs docs/windows-console.txt)
    list(APPEND files README-Windows.txt)
  endif()
  list(TRANSFORM docs PREPEND share/doc/array2d-demo/)
  list(APPEND files ${docs})
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# expect_layout(<what> <files...>): fails unless <files> are exactly the expected layout.
function(expect_layout what)
  expected_layout(expected)
  set(actual ${ARGN})
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    set(missing ${expected})
    set(extra ${actual})
    list(REMOVE_ITEM missing ${actual})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "${what}: missing [${missing}], not expected [${extra}]")
  endif()
endfunction()

# tree_files(<out> <folder>): the files under <folder>, relative to it.
function(tree_files out folder)
  file(GLOB_RECURSE files RELATIVE ${folder} LIST_DIRECTORIES false ${folder}/*)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# run(<program> <arguments...>): runs <program> through the emulator, in the folder that holds
# it; sets run_out, run_err and run_status, and run_out_hex: the output's bytes in hex, since
# the text forms (execute_process's OUTPUT_VARIABLE, file(READ)) turn CRLF into LF.
function(run program)
  get_filename_component(folder ${program} DIRECTORY)
  get_filename_component(script ${CMAKE_SCRIPT_MODE_FILE} NAME_WE)
  set(captured ${WORK_DIR}/${script}-run)  # one per case: the cases may run side by side
  file(MAKE_DIRECTORY ${WORK_DIR})
  execute_process(COMMAND ${EMULATOR} ${program} ${ARGN} WORKING_DIRECTORY ${folder}
                  OUTPUT_FILE ${captured}.out ERROR_FILE ${captured}.err RESULT_VARIABLE status)
  file(READ ${captured}.out out)
  file(READ ${captured}.out out_hex HEX)
  file(READ ${captured}.err err)
  set(run_out "${out}" PARENT_SCOPE)
  set(run_out_hex "${out_hex}" PARENT_SCOPE)
  set(run_err "${err}" PARENT_SCOPE)
  set(run_status "${status}" PARENT_SCOPE)
endfunction()

# expect_version(<program> <name> <line end> <arguments...>): <program> given <arguments>
# prints "<name> <version>" and that line end alone, and exits with 0.
function(expect_version program name line_end)
  run(${program} ${ARGN})
  set(wanted "${name} ${VERSION}${line_end}")
  string(HEX "${wanted}" wanted_hex)
  if(NOT run_out_hex STREQUAL wanted_hex OR NOT run_err STREQUAL "" OR NOT run_status EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN}: expected the bytes ${wanted_hex} ('${wanted}') and "
                        "status 0, got ${run_out_hex} ('${run_out}'), status ${run_status}, "
                        "standard error '${run_err}'")
  endif()
endfunction()

# expect_programs_run(<bin folder>): both programs there print their version, and a run of the
# demo piped through the diagram draws it.
function(expect_programs_run bin)
  expect_version(${bin}/array2d_demo${exe} array2d_demo "${demo_line_end}" --version)
  expect_version(${bin}/array2d_diagram${exe} array2d_diagram "\n" --version)
  execute_process(COMMAND ${EMULATOR} ${bin}/array2d_demo${exe}
                  COMMAND ${EMULATOR} ${bin}/array2d_diagram${exe} --text
                  WORKING_DIRECTORY ${bin}
                  OUTPUT_VARIABLE diagram ERROR_VARIABLE err RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;0" OR NOT diagram MATCHES "^array2d_diagram: a [0-9]+ x [0-9]+ grid")
    message(FATAL_ERROR "array2d_demo | array2d_diagram --text in ${bin}: statuses ${statuses}, "
                        "standard error '${err}', output:\n${diagram}")
  endif()
endfunction()

# check_tool_ran(<what> <status> <output>): fails with <output> unless <status> is 0.
function(check_tool_ran what status output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
endfunction()

# make_package(<out> <generator> <name pattern>): cpack with <generator> from the build into
# a scratch folder; sets <out> to the package it made, whose name matches <name pattern>
# (a glob), or fails saying what cpack printed.
function(make_package out generator pattern)
  string(TOLOWER ${generator} kind)
  set(packages ${WORK_DIR}/${kind}-packages)
  file(REMOVE_RECURSE ${packages})
  execute_process(COMMAND ${CPACK} -G ${generator} -C ${CONFIG}
                          --config ${BUILD_DIR}/CPackConfig.cmake -B ${packages}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  check_tool_ran("cpack -G ${generator}" "${status}" "${output}")
  file(GLOB made ${packages}/${pattern})
  if(NOT made)
    message(FATAL_ERROR "cpack -G ${generator} made no ${pattern}:\n${output}")
  endif()
  set(${out} ${made} PARENT_SCOPE)
endfunction()
