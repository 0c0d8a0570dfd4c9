# Test helpers for the checking tools: memory checking and static analysis.

array2d_find_tool(ARRAY2D_VALGRIND valgrind valgrind)
if(ARRAY2D_LINT)
  array2d_find_tool(ARRAY2D_CLANG_TIDY clang-tidy clang-tidy)
  array2d_find_tool(ARRAY2D_CPPCHECK cppcheck cppcheck)
  array2d_find_tool(ARRAY2D_CLANG_FORMAT clang-format clang-format)
endif()

# array2d_add_check(<name> <tool> <packages> <command...>): test <name> runs <command> when
# <tool> (a path from find_program) was found. Otherwise CTest reports the test skipped, saying
# which Debian packages (<packages>, separated by spaces) bring the tool, and the run's end
# lists every such test with one apt-get line for all; with ARRAY2D_REQUIRE_ALL_TOOLS the test
# fails instead. Either way a missing tool is never a silent pass.
function(array2d_add_check name tool packages)
  if(tool)
    add_test(NAME ${name} COMMAND ${ARGN})
  elseif(ARRAY2D_REQUIRE_ALL_TOOLS)
    array2d_add_failing_test(${name}
                             "${name}: not run, ${packages} is missing (apt-get install ${packages})")
  else()
    array2d_add_skipped(${name} "${packages} is missing (apt-get install ${packages})")
    set_property(GLOBAL APPEND PROPERTY ARRAY2D_SKIPPED_FOR_TOOLS "${name}: ${packages}")
  endif()
endfunction()

# array2d_report_skipped_for_tools(): at the end of every CTest run in this build, the tests
# skipped for want of a tool, each with its packages, and one apt-get line that brings them all.
function(array2d_report_skipped_for_tools)
  if(NOT PROJECT_IS_TOP_LEVEL)  # CTestCustom.cmake is the top build's own
    return()
  endif()
  set(report_file ${PROJECT_BINARY_DIR}/skipped_for_tools.txt)
  get_property(skipped GLOBAL PROPERTY ARRAY2D_SKIPPED_FOR_TOOLS)
  if(NOT skipped)
    file(REMOVE ${report_file} ${PROJECT_BINARY_DIR}/CTestCustom.cmake)
    return()
  endif()
  list(LENGTH skipped count)
  set(packages "")
  set(report "${count} tests skipped, for want of a tool")
  string(APPEND report " (ARRAY2D_REQUIRE_ALL_TOOLS=ON makes them fail):\n")
  foreach(entry IN LISTS skipped)
    string(APPEND report "  ${entry}\n")
    string(REGEX REPLACE "^[^:]*: " "" needed "${entry}")
    separate_arguments(needed UNIX_COMMAND "${needed}")
    list(APPEND packages ${needed})
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(JOIN packages " " packages)
  string(APPEND report "To run them: sudo apt-get install ${packages}\n")
  message(STATUS "${count} tests will be skipped, for want of: ${packages}")
  file(WRITE ${report_file} "${report}")
  # CTest runs the command after every run in this build, and prints what it writes.
  set(show_report "\\\"${CMAKE_COMMAND}\\\" -E cat \\\"${report_file}\\\"")
  file(WRITE ${PROJECT_BINARY_DIR}/CTestCustom.cmake "set(CTEST_CUSTOM_POST_TEST \"${show_report}\")\n")
endfunction()

# array2d_add_skipped(<name> <reason>): test <name> cannot run in this build; CTest reports it
# as skipped, with the reason, never as a pass.
function(array2d_add_skipped name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
endfunction()

# array2d_add_valgrind_check(<name> <command...>): array2d_add_check for valgrind, reported as
# skipped in a build for Windows.
function(array2d_add_valgrind_check name)
  if(WIN32)
    array2d_add_skipped(${name} "valgrind runs Linux programs only, and this build is for Windows")
  else()
    array2d_add_check(${name} "${ARRAY2D_VALGRIND}" valgrind ${ARGN})
  endif()
endfunction()

# array2d_add_memcheck(<name> <target> [<argument>]): runs <target> under valgrind memcheck.
# Passes only when valgrind's exit status shows no error and no leak of any kind, and it reports
# every heap block freed.
function(array2d_add_memcheck name target)
  array2d_add_valgrind_check(${name}
    ${CMAKE_COMMAND} -DVALGRIND=${ARRAY2D_VALGRIND} -DPROGRAM=$<TARGET_FILE:${target}>
    "-DARGS=${ARGN}" -P ${PROJECT_SOURCE_DIR}/cmake/memcheck.cmake)
endfunction()

# array2d_add_heap_use(<name> <small target> <rows> <cols> <large target> <rows> <cols>):
# checks with valgrind that the demo's heap use is one block for the row array plus one per row.
function(array2d_add_heap_use name small small_rows small_cols large large_rows large_cols)
  array2d_add_valgrind_check(${name}
    ${CMAKE_COMMAND} -DVALGRIND=${ARRAY2D_VALGRIND} -DPOINTER_SIZE=${CMAKE_SIZEOF_VOID_P}
    -DSMALL=$<TARGET_FILE:${small}> -DSMALL_ROWS=${small_rows} -DSMALL_COLS=${small_cols}
    -DLARGE=$<TARGET_FILE:${large}> -DLARGE_ROWS=${large_rows} -DLARGE_COLS=${large_cols}
    -P ${PROJECT_SOURCE_DIR}/cmake/heap_use.cmake)
endfunction()

# array2d_add_lint_tests(<files...>): clang-tidy on each translation unit among <files> (with the
# build's compile_commands.json), cppcheck and clang-format on all of them. clang-tidy compiles
# with the build's flags: a GCC build's GCC-only warning options are no error to it, even where
# warnings are errors.
function(array2d_add_lint_tests)
  # Headers are checked through the translation units that include them.
  set(units ${ARGN})
  list(FILTER units INCLUDE REGEX "\\.cpp$")
  # cppcheck finds each header where the build does: every folder that holds a source.
  set(folders "")
  foreach(file IN LISTS ARGN)
    get_filename_component(folder ${file} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(TRANSFORM folders PREPEND -I)
  foreach(unit IN LISTS units)
    file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${unit})
    array2d_add_check(lint.clang_tidy.${label} "${ARRAY2D_CLANG_TIDY}" clang-tidy
                      ${ARRAY2D_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet
                      --extra-arg=-Wno-unknown-warning-option ${unit})
  endforeach()
  array2d_add_check(lint.cppcheck "${ARRAY2D_CPPCHECK}" cppcheck
                    ${ARRAY2D_CPPCHECK} --enable=warning,style,performance,portability
                    --std=c++17 --language=c++ --library=googletest --library=posix
                    --error-exitcode=1 --inline-suppr --quiet
                    ${folders} -I ${PROJECT_BINARY_DIR}/tests/generated
                    -DARRAY2D_MAX_X=${ARRAY2D_ROWS} -DARRAY2D_MAX_Y=${ARRAY2D_COLS} ${units})
  array2d_add_check(lint.clang_format "${ARRAY2D_CLANG_FORMAT}" clang-format
                    ${ARRAY2D_CLANG_FORMAT} --dry-run --Werror ${ARGN})
endfunction()
