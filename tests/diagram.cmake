# Tests of array2d_diagram: real runs of the demo builds piped through it, bad
# input, a large run, and its SVG read by real tools. A tool that is missing
# skips its test (or fails it, with ARRAY2D_REQUIRE_ALL_TOOLS) naming the Debian
# package to install, like every check here.
# Included from tests/CMakeLists.txt, after the demo builds and the test support library.
#
# Each test file is named by the module it tests, diagram_<module>_test.cpp for
# diagram/<stage>/<module>.cpp (diagram_language_test for words/language, diagram_transcript_test
# for the parser in transcript/transcript), or by the rule it checks across modules
# (diagram_elision_test, diagram_bad_input_test). They lie flat beside the demo's own tests
# rather than in a folder per stage: the module's name alone finds a file, the lint list
# (tests/*.cpp) takes every one, and no file moves for its stage. The diagram's fixtures,
# expected files and page scripts stay in tests/diagram. An executable holds the tests of one
# stage, or those that start the program.

set(diagram_large_rows 1000)
set(diagram_large_cols 1000)
array2d_add_test_demo(array2d_demo_1000x1000 ${diagram_large_rows} ${diagram_large_cols})
# A grid whose rows and elements are partly left out of the page, for its legibility.
array2d_add_test_demo(array2d_demo_7x8 7 8)

array2d_find_tool(ARRAY2D_XMLLINT xmllint libxml2-utils)
array2d_find_tool(ARRAY2D_RSVG_CONVERT rsvg-convert librsvg2-bin)
array2d_find_tool(ARRAY2D_CHROMIUM chromium chromium)
array2d_find_tool(ARRAY2D_FC_LIST fc-list fontconfig)

add_library(array2d_diagram_test_support STATIC diagram_support.cpp diagram_states.cpp)
array2d_generated_header(array2d_diagram_test_support PUBLIC diagram_paths.h
                         ${CMAKE_CURRENT_SOURCE_DIR}/diagram_paths.h.in)
target_link_libraries(array2d_diagram_test_support PUBLIC array2d_test_support
                                                    array2d_diagram_transcript)

add_executable(diagram_test diagram_runs_test.cpp diagram_program_test.cpp diagram_bad_input_test.cpp
                            diagram_elision_test.cpp)
target_link_libraries(diagram_test PRIVATE array2d_diagram_lib array2d_diagram_test_support)
add_dependencies(diagram_test array2d_diagram array2d_demo_1000x1000 ${demo_targets})
array2d_add_gtest(diagram_test)

# The library itself on fixed transcripts: each diagram against its expected file.
add_executable(diagram_expected_test diagram_expected_test.cpp)
target_link_libraries(diagram_expected_test PRIVATE array2d_diagram_lib array2d_diagram_test_support)
array2d_add_gtest(diagram_expected_test)

# One CTest test per tool, each running its own part of diagram_tools_test. The tools are
# Linux programs: a build for Windows reports these tests skipped.
set(diagram_tools svg.well_formed svg.rendered svg.browser_layout)
if(WIN32)
  foreach(tool IN LISTS diagram_tools)
    array2d_add_skipped(diagram_${tool}
                        "xmllint, rsvg-convert and Chromium check the SVG in a Linux build only")
  endforeach()
else()
  add_executable(diagram_tools_test diagram_tools_test.cpp)
  target_link_libraries(diagram_tools_test PRIVATE array2d_diagram_render_common
                                                   array2d_diagram_test_support)
  add_dependencies(diagram_tools_test array2d_diagram array2d_demo_1000x1000 ${demo_targets})
  array2d_add_check(diagram_svg.well_formed "${ARRAY2D_XMLLINT}" libxml2-utils
                    $<TARGET_FILE:diagram_tools_test> --gtest_filter=DiagramSvgTest.IsWellFormedXml)
  array2d_add_check(diagram_svg.rendered "${ARRAY2D_RSVG_CONVERT}" librsvg2-bin
                    $<TARGET_FILE:diagram_tools_test>
                    --gtest_filter=DiagramSvgTest.IsRenderedByRsvgConvert)
  # Chromium, and fc-list to see that a font covers the Korean words.
  set(browser "${ARRAY2D_CHROMIUM}")
  if(NOT ARRAY2D_FC_LIST)
    set(browser "")
  endif()
  array2d_add_check(diagram_svg.browser_layout "${browser}" "chromium fontconfig fonts-nanum"
                    $<TARGET_FILE:diagram_tools_test> --gtest_filter=DiagramBrowserTest.*)
endif()

# The reader in this process, against the library. Its runs (tests/reading: two recorded, two
# written as other builds print them) are built in byte for byte, so that no file has to be
# found under an emulator.
set(reading_fixtures "glibc_3x5 kGlibc3x5" "jemalloc_2x4 kJemalloc2x4" "windows_2x4 kWindows2x4"
                     "pointer4_2x4 kPointer4x2x4")
set(fixture_constants "")
foreach(entry IN LISTS reading_fixtures)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 constant)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/reading/${file}.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
  string(APPEND fixture_constants "inline const std::string ${constant} = \"${bytes}\";\n")
endforeach()

add_executable(diagram_reading_test diagram_transcript_test.cpp diagram_scanner_test.cpp
                                    diagram_line_reader_test.cpp diagram_line_text_test.cpp)
target_link_libraries(diagram_reading_test PRIVATE array2d_diagram_lib
                                                   array2d_diagram_test_support)
array2d_generated_header(diagram_reading_test PRIVATE diagram_fixtures.h
                         ${CMAKE_CURRENT_SOURCE_DIR}/diagram_fixtures.h.in)
array2d_add_gtest(diagram_reading_test)

# Careless users' transcripts and command lines, in process.
add_executable(diagram_transcript_careless_test diagram_transcript_careless_test.cpp)
add_executable(diagram_command_test diagram_command_test.cpp)
foreach(program IN ITEMS diagram_transcript_careless_test diagram_command_test)
  target_link_libraries(${program} PRIVATE array2d_diagram_lib array2d_diagram_test_support)
  array2d_add_gtest(${program})
endforeach()

# Real runs under other allocators, each preloaded: every shape drawn (the test and the
# programs it starts take LD_PRELOAD), and every wrong index landing where the run's own
# addresses put it (that test preloads ARRAY2D_PRELOAD into the demo alone). A missing allocator
# skips or fails its tests naming the Debian package; the sanitizers must come first in a
# process and a build for Windows has no LD_PRELOAD, so those builds skip them.
set(diagram_allocators "jemalloc libjemalloc.so.2 libjemalloc2"
                       "mimalloc libmimalloc.so.2 libmimalloc2.0"
                       "tcmalloc libtcmalloc_minimal.so.4 libtcmalloc-minimal4")
if(NOT WIN32 AND NOT ARRAY2D_SANITIZE)
  foreach(program IN ITEMS diagram_allocators_test diagram_landing_allocators_test)
    add_executable(${program} ${program}.cpp)
    target_link_libraries(${program} PRIVATE array2d_diagram_test_support)
    add_dependencies(${program} array2d_diagram ${demo_targets})
  endforeach()
endif()
foreach(entry IN LISTS diagram_allocators)
  string(REPLACE " " ";" entry "${entry}")
  list(GET entry 0 allocator)
  list(GET entry 1 library)
  list(GET entry 2 package)
  set(drawn diagram_allocator.${allocator})
  set(landing diagram_landing_allocator.${allocator})
  if(WIN32 OR ARRAY2D_SANITIZE)
    set(why "a sanitized build cannot take another allocator")
    if(WIN32)
      set(why "LD_PRELOAD is for a Linux build")
    endif()
    array2d_add_skipped(${drawn} "${why}")
    array2d_add_skipped(${landing} "${why}")
  else()
    string(TOUPPER "ARRAY2D_${allocator}" variable)
    find_library(${variable} NAMES ${library})
    array2d_add_check(${drawn} "${${variable}}" ${package} $<TARGET_FILE:diagram_allocators_test>)
    array2d_add_check(${landing} "${${variable}}" ${package}
                      $<TARGET_FILE:diagram_landing_allocators_test>)
    if(${variable})
      set_tests_properties(${drawn} PROPERTIES ENVIRONMENT "LD_PRELOAD=${${variable}}")
      set_tests_properties(${landing} PROPERTIES ENVIRONMENT "ARRAY2D_PRELOAD=${${variable}}")
    endif()
  endif()
endforeach()

# The diagram against the process itself: the default demo, built with debug information so
# that gdb knows how its classes are laid out, run under gdb, which reads every value of its
# objects right after each transcript line is written (diagram/gdb_reads.py); each value --at
# that line draws must be the process's (diagram/process_test.py). Under glibc's allocator, and
# under jemalloc preloaded, where no size word may be claimed. A sanitized build has an allocator
# of its own, and Windows no gdb of Debian's: those builds skip them.
set(process_checks glibc jemalloc)
if(WIN32 OR ARRAY2D_SANITIZE)
  foreach(check IN LISTS process_checks)
    array2d_add_skipped(diagram_process.${check}
                        "gdb reads the default build's demo, not a sanitized or Windows one")
  endforeach()
else()
  array2d_add_test_demo(array2d_demo_gdb ${ARRAY2D_ROWS} ${ARRAY2D_COLS})
  target_compile_options(array2d_demo_gdb PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-g>)
  array2d_find_tool(ARRAY2D_GDB gdb gdb)
  find_program(ARRAY2D_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  set(process_test ${ARRAY2D_DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/diagram/process_test.py
                   ${ARRAY2D_GDB} $<TARGET_FILE:array2d_diagram> $<TARGET_FILE:array2d_demo_gdb>)
  array2d_add_check(diagram_process.glibc "${ARRAY2D_GDB}" gdb ${process_test}
                    ${CMAKE_CURRENT_BINARY_DIR}/process/glibc)
  set(gdb_and_jemalloc "${ARRAY2D_GDB}")
  if(NOT ARRAY2D_JEMALLOC)
    set(gdb_and_jemalloc "")
  endif()
  array2d_add_check(diagram_process.jemalloc "${gdb_and_jemalloc}" "gdb libjemalloc2"
                    ${process_test} ${CMAKE_CURRENT_BINARY_DIR}/process/jemalloc
                    ${ARRAY2D_JEMALLOC})
endif()

# array2d_diagram_unit_test(<name> <stage library> <source>...): GoogleTest cases run in process
# against the stage they test, each case a CTest test.
function(array2d_diagram_unit_test name library)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${library} array2d_diagram_test_support)
  array2d_add_gtest(${name})
endfunction()

# The terminal's character set: the conversion's own cases run with the program, and a
# Windows console where there is one; the locales' test is one CTest test of its own, for it
# needs the Korean locales, which localedef makes from the sources of Debian's locales.
add_executable(diagram_terminal_test diagram_terminal_test.cpp)
target_link_libraries(diagram_terminal_test PRIVATE array2d_diagram_command
                                                    array2d_diagram_test_support)
add_dependencies(diagram_terminal_test array2d_diagram)
array2d_add_gtest(diagram_terminal_test -DiagramTerminalLocaleTest.*)
# A Windows console is checked where Wine runs the build, which script(1) gives a terminal.
find_program(ARRAY2D_SCRIPT script)
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR AND ARRAY2D_SCRIPT)
  add_test(NAME diagram_terminal.console
           COMMAND ${CMAKE_COMMAND} -DSCRIPT=${ARRAY2D_SCRIPT}
                   "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -DDIAGRAM=$<TARGET_FILE:array2d_diagram>
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/diagram_console.cmake)
else()
  array2d_add_skipped(diagram_terminal.console
                      "a Windows console is checked under Wine, with script(1) from bsdutils")
endif()
if(WIN32)
  array2d_add_skipped(diagram_terminal.locale "a locale names the terminal's set on POSIX systems")
else()
  find_program(ARRAY2D_LOCALEDEF localedef)
  find_file(ARRAY2D_KO_KR_LOCALE ko_KR PATHS /usr/share/i18n/locales NO_DEFAULT_PATH)
  set(localedef "")
  if(ARRAY2D_LOCALEDEF AND ARRAY2D_KO_KR_LOCALE)
    set(localedef "${ARRAY2D_LOCALEDEF}")
  endif()
  array2d_add_check(diagram_terminal.locale "${localedef}" locales
                    ${CMAKE_COMMAND} -DLOCALEDEF=${ARRAY2D_LOCALEDEF}
                    -DLOCALES=${CMAKE_CURRENT_BINARY_DIR}/locales
                    -DTEST=$<TARGET_FILE:diagram_terminal_test>
                    -P ${CMAKE_CURRENT_SOURCE_DIR}/diagram_locales.cmake)
endif()

# The words stage in process: the language a diagram is drawn in.
array2d_diagram_unit_test(diagram_words_test array2d_diagram_words diagram_language_test.cpp)

# The diagram's library in process: what lies at each address of a run, as the page carries it
# too, and where unchecked indices would land.
array2d_diagram_unit_test(diagram_landing_test array2d_diagram_lib diagram_landing_test.cpp
                          diagram_memory_map_test.cpp diagram_memory_data_test.cpp)

# The diagram's library in process: the columns a terminal gives text.
array2d_diagram_unit_test(diagram_columns_test array2d_diagram_lib diagram_columns_test.cpp)

# The common render code in process: a caption's code names in SVG and on a page.
array2d_diagram_unit_test(diagram_markup_test array2d_diagram_render_common
                          diagram_markup_test.cpp)

# The diagram's library in process: what each line did and when each object lived.
array2d_diagram_unit_test(diagram_timeline_test array2d_diagram_lib diagram_timeline_test.cpp)

# The diagram's library in process: the question the page asks before each step, as the run
# answers it.
array2d_diagram_unit_test(diagram_prediction_test array2d_diagram_lib diagram_prediction_test.cpp)

# The diagram's library in process: two runs' steps paired, as a comparison's page steps them.
array2d_diagram_unit_test(diagram_step_pairs_test array2d_diagram_lib diagram_step_pairs_test.cpp)

# The model in process: an index typed as arr[k][p], read as C++ reads it.
array2d_diagram_unit_test(diagram_typed_index_test array2d_diagram_model
                          diagram_typed_index_test.cpp)

# The demo's own code in process: the one statement that writes each kind of line.
array2d_diagram_unit_test(diagram_code_test array2d_diagram_drawing diagram_code_test.cpp)

# The captions in process: every caption in both languages with the same fields, filled in.
array2d_diagram_unit_test(diagram_catalogue_test array2d_diagram_words diagram_catalogue_test.cpp)

# The step-through page in a real browser: Debian's own Python, which has Selenium, drives
# headless Chromium through chromedriver. A Linux build only, like the SVG tools.
if(WIN32)
  array2d_add_skipped(diagram_page.browser
                      "Selenium, chromedriver and Chromium check the page in a Linux build only")
else()
  find_program(ARRAY2D_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_file(ARRAY2D_SELENIUM selenium/webdriver/__init__.py PATHS /usr/lib/python3/dist-packages
            NO_DEFAULT_PATH)
  array2d_find_tool(ARRAY2D_CHROMEDRIVER chromedriver chromium-driver)
  # A missing piece skips or fails the test, naming its package.
  set(page_tool "${ARRAY2D_CHROMEDRIVER}")
  set(page_packages "")
  foreach(piece IN ITEMS "ARRAY2D_CHROMEDRIVER;chromium-driver" "ARRAY2D_SELENIUM;python3-selenium"
                         "ARRAY2D_DEBIAN_PYTHON;python3" "ARRAY2D_CHROMIUM;chromium")
    list(GET piece 0 variable)
    list(GET piece 1 package)
    if(NOT ${variable})
      set(page_tool "")
      list(APPEND page_packages ${package})
    endif()
  endforeach()
  list(JOIN page_packages " " page_packages)
  set(page_test
      ${ARRAY2D_DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/diagram/page_test.py ${ARRAY2D_CHROMIUM}
      ${ARRAY2D_CHROMEDRIVER} $<TARGET_FILE:array2d_diagram> $<TARGET_FILE:array2d_demo>
      $<TARGET_FILE:array2d_demo_1x4> $<TARGET_FILE:array2d_demo_1000x1000>
      ${CMAKE_CURRENT_BINARY_DIR}/page $<TARGET_FILE:array2d_demo_7x8>)
  # One CTest test per class of the script, and the page against --at one per fixture, so
  # that the browsers run side by side.
  foreach(class IN ITEMS PageTest LegibleTest FollowTest ZoomGestureTest ProbeTest
                      NotesAndFieldTest FieldAndIndexTest CompareTest PredictTest)
    array2d_add_check(diagram_page.browser.${class} "${page_tool}" "${page_packages}" ${page_test}
                      ${class})
  endforeach()
  # axe-core's checks of the page, from npm: `npm ci` in tests/ installs the version that
  # tests/package-lock.json names into tests/node_modules. Without it the test is skipped, or
  # fails with ARRAY2D_REQUIRE_ALL_TOOLS, saying how to install it.
  find_file(ARRAY2D_AXE axe.min.js PATHS ${CMAKE_CURRENT_SOURCE_DIR}/node_modules/axe-core
            NO_DEFAULT_PATH NO_CACHE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                         ${CMAKE_CURRENT_SOURCE_DIR}/package-lock.json)
  set(axe_missing "axe-core is missing (npm ci in tests/)")
  if(NOT page_tool OR ARRAY2D_AXE)
    array2d_add_check(diagram_page.browser.AccessibilityTest "${page_tool}" "${page_packages}"
                      ${page_test} AccessibilityTest)
  elseif(ARRAY2D_REQUIRE_ALL_TOOLS)
    array2d_add_failing_test(diagram_page.browser.AccessibilityTest
                             "diagram_page.browser.AccessibilityTest: not run, ${axe_missing}")
  else()
    array2d_add_skipped(diagram_page.browser.AccessibilityTest "${axe_missing}")
  endif()
  file(GLOB page_fixtures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/diagram/fixtures/*.txt)
  foreach(fixture IN LISTS page_fixtures)
    get_filename_component(stem ${fixture} NAME_WE)
    array2d_add_check(diagram_page.forms.${stem} "${page_tool}" "${page_packages}" ${page_test}
                      FormsTest.test_${stem})
  endforeach()
endif()
