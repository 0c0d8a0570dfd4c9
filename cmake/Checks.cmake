# Test helpers for the checking tools: memory checking and static analysis.

array2d_find_tool(ARRAY2D_VALGRIND valgrind valgrind)
if(ARRAY2D_LINT)
  array2d_find_tool(ARRAY2D_CLANG_TIDY clang-tidy clang-tidy)
  array2d_find_tool(ARRAY2D_CPPCHECK cppcheck cppcheck)
  array2d_find_tool(ARRAY2D_CLANG_FORMAT clang-format clang-format)
endif()

# array2d_add_check(<name> <tool> <package> <command...>): test <name> runs <command> when
# <tool> (a path from find_program) was found. Otherwise the test fails, saying which Debian
# package to install, so that a missing tool is never a silent pass.
function(array2d_add_check name tool package)
  if(tool)
    add_test(NAME ${name} COMMAND ${ARGN})
  else()
    array2d_add_failing_test(${name}
                             "${name}: not run, ${package} is missing (apt-get install ${package})")
  endif()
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
# build's compile_commands.json), cppcheck and clang-format on all of them.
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
                      ${ARRAY2D_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${unit})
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
