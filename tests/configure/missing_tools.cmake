# Without the diagram's tools and an allocator, the tests that need them are reported skipped by
# CTest, each naming its Debian package, the run ends with one apt-get line for all of them, and
# it succeeds; with ARRAY2D_REQUIRE_ALL_TOOLS=ON the same tests fail. The tools are hidden from
# PATH (a folder that links every other program) and from CMake's own search, and so are the
# allocators' libraries.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(CXX_FLAGS MATCHES "-stdlib=libc[+][+]")
  message("skipped: a libc++ build finds no installed GoogleTest, and builds no diagram tests")
  return()
endif()

set(hidden xmllint rsvg-convert chromium chromedriver fc-list gdb)
# Each test of a hidden tool, and a package that its line in the report must name.
set(needs_hidden "diagram_svg.well_formed: libxml2-utils" "diagram_svg.rendered: librsvg2-bin"
                 "diagram_svg.browser_layout: chromium" "diagram_svg.browser_layout: fontconfig"
                 "diagram_page.browser.PageTest: chromium-driver"
                 "diagram_page.browser.AccessibilityTest: chromium-driver"
                 "diagram_page.forms.2x4: chromium"
                 "diagram_allocator.jemalloc: libjemalloc2"
                 "diagram_landing_allocator.jemalloc: libjemalloc2"
                 "diagram_process.glibc: gdb" "diagram_process.jemalloc: libjemalloc2")

set(programs ${WORK_DIR}/programs)
file(REMOVE_RECURSE ${programs})
file(MAKE_DIRECTORY ${programs})
string(REPLACE ":" ";" path "$ENV{PATH}")
foreach(folder IN LISTS path)
  # Not "[": an unmatched bracket would join the rest of a CMake list into one element.
  file(GLOB found LIST_DIRECTORIES false ${folder}/[A-Za-z0-9_]*)
  foreach(program IN LISTS found)
    get_filename_component(name ${program} NAME)
    list(FIND hidden ${name} at)
    if(at EQUAL -1 AND NOT EXISTS ${programs}/${name})
      file(CREATE_LINK ${program} ${programs}/${name} SYMBOLIC)
    endif()
  endforeach()
endforeach()
# find_program and find_library also search the system's folders by themselves.
execute_process(COMMAND ${CXX_COMPILER} -print-multiarch OUTPUT_VARIABLE multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ignored ${path} /usr/local/bin /usr/bin /bin /usr/local/sbin /usr/sbin /sbin
    /usr/lib/${multiarch} /usr/lib /lib/${multiarch} /lib)
list(JOIN ignored "\\;" ignored)
set(scratch_env PATH=${programs})
set(tests_of_tools
    "^(diagram_svg|diagram_allocator|diagram_landing_allocator|diagram_page|diagram_process)[.]")

# run_tools_tests(<name> <require all tools>): configures a scratch build so, then runs the
# tests of the hidden tools there (those tests run no program of the build); sets ctest_status
# and ctest_output.
function(run_tools_tests name require)
  configure_scratch(${name} ${SOURCE_DIR} -DARRAY2D_REQUIRE_ALL_TOOLS=${require}
                    -DARRAY2D_LINT=OFF -DARRAY2D_BUILD_BENCH=OFF "-DCMAKE_IGNORE_PATH=${ignored}")
  expect_configured("tools hidden, ARRAY2D_REQUIRE_ALL_TOOLS=${require}")
  foreach(program IN LISTS hidden)
    expect_output("${program} hidden" "${program} is missing (Debian package ")
  endforeach()
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${scratch_dir} --output-on-failure
                          -R "${tests_of_tools}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(ctest_status ${status} PARENT_SCOPE)
  set(ctest_output "${output}" PARENT_SCOPE)
endfunction()

# expect_in_run(<what> <regex>): fails the case unless the last CTest run's output matches.
function(expect_in_run what regex)
  if(NOT ctest_output MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no '${regex}' in the test run:\n${ctest_output}")
  endif()
endfunction()

run_tools_tests(skipping OFF)
if(NOT ctest_status EQUAL 0)
  message(FATAL_ERROR "with tools missing, the test run must succeed:\n${ctest_output}")
endif()
foreach(entry IN LISTS needs_hidden)
  string(REGEX REPLACE ":.*" "" test "${entry}")
  string(REPLACE "." "[.]" test_pattern "${test}")
  expect_in_run("${test} without its tool" "Test +#[0-9]+: ${test_pattern} [.]+[*]+Skipped")
  string(REGEX REPLACE "^[^:]*: " "" package "${entry}")
  string(REPLACE "." "[.]" package "${package}")
  expect_in_run("${test} in the report" "\n  ${test_pattern}: ([^\n]* )?${package}( |\n)")
  expect_in_run("${package} in the apt-get line"
                "\nTo run them: sudo apt-get install ([^\n]* )?${package}( |\n)")
endforeach()

run_tools_tests(requiring ON)
if(ctest_status EQUAL 0)
  message(FATAL_ERROR "with ARRAY2D_REQUIRE_ALL_TOOLS=ON and tools missing, the test run must "
                      "fail:\n${ctest_output}")
endif()
foreach(entry IN LISTS needs_hidden)
  string(REGEX REPLACE ":.*" "" test "${entry}")
  string(REPLACE "." "[.]" test_pattern "${test}")
  expect_in_run("${test} required" "Test +#[0-9]+: ${test_pattern} [.]+[*]+Failed")
endforeach()
expect_in_run("the package to install" "diagram_svg[.]rendered: not run, librsvg2-bin is missing")
