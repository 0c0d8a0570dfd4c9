# The build's settings: what a user may choose, and the defaults where they choose nothing.

# C++17 at least, as the targets require it (cxx_std_17); a CMAKE_CXX_STANDARD of 20 or 23
# raises it. Standard C++ only, unless the user asks otherwise.
if(NOT DEFINED CMAKE_CXX_EXTENSIONS)
  set(CMAKE_CXX_EXTENSIONS OFF)
endif()

# A single-configuration build that names no build type is a Release build: the demo and the
# benchmark are meant to be seen optimised.
get_property(ARRAY2D_MULTI_CONFIG GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(PROJECT_IS_TOP_LEVEL AND NOT ARRAY2D_MULTI_CONFIG AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The build type: Release unless chosen" FORCE)
endif()

# The grid's shape, fixed when the program is built. A top-level build takes MAX_X and MAX_Y;
# as a subproject the settings are ARRAY2D_MAX_X and ARRAY2D_MAX_Y, so that nothing unprefixed
# lands in the parent's cache. Either way the values are read as decimal numbers, each an int
# from 0 up, with at most INT_MAX cells in all; any other is refused here, naming the setting.
include(${CMAKE_CURRENT_LIST_DIR}/WholeNumber.cmake)
if(PROJECT_IS_TOP_LEVEL)
  set(ARRAY2D_SETTING_PREFIX "")
else()
  set(ARRAY2D_SETTING_PREFIX "ARRAY2D_")
endif()
set(${ARRAY2D_SETTING_PREFIX}MAX_X 2 CACHE STRING "Rows of the demo grid, a decimal number")
set(${ARRAY2D_SETTING_PREFIX}MAX_Y 4 CACHE STRING "Elements per row of the demo grid, a decimal number")
array2d_int_size(ARRAY2D_ROWS ${ARRAY2D_SETTING_PREFIX}MAX_X "${${ARRAY2D_SETTING_PREFIX}MAX_X}")
array2d_int_size(ARRAY2D_COLS ${ARRAY2D_SETTING_PREFIX}MAX_Y "${${ARRAY2D_SETTING_PREFIX}MAX_Y}")
# Each size is below 2^31 here, so their product fits math()'s 64-bit arithmetic.
math(EXPR ARRAY2D_CELLS "${ARRAY2D_ROWS} * ${ARRAY2D_COLS}")
if(ARRAY2D_CELLS GREATER 2147483647)
  message(FATAL_ERROR "${ARRAY2D_SETTING_PREFIX}MAX_X * ${ARRAY2D_SETTING_PREFIX}MAX_Y must not "
                      "exceed 2147483647 (INT_MAX): the run counts its cells in an int; got "
                      "${ARRAY2D_ROWS} * ${ARRAY2D_COLS}")
endif()

option(ARRAY2D_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
# A test whose tool is missing is skipped, naming the Debian package to install; with this ON
# (as in CI, which sets it in the environment or in its presets) it fails instead, so that a
# test that did not run can never pass unseen.
if("$ENV{ARRAY2D_REQUIRE_ALL_TOOLS}")
  set(ARRAY2D_REQUIRE_ALL_TOOLS_DEFAULT ON)
else()
  set(ARRAY2D_REQUIRE_ALL_TOOLS_DEFAULT OFF)
endif()
option(ARRAY2D_REQUIRE_ALL_TOOLS "Fail, not skip, the tests whose tools are missing"
       ${ARRAY2D_REQUIRE_ALL_TOOLS_DEFAULT})
option(ARRAY2D_BUILD_TESTS "Build the tests" ${PROJECT_IS_TOP_LEVEL})
option(ARRAY2D_BUILD_BENCH "Build the benchmark" ${PROJECT_IS_TOP_LEVEL})
# The static analysis runs on Linux, where its tools come from Debian's packages: clang-tidy
# reads compile_commands.json, which the Visual Studio generators do not write.
if(PROJECT_IS_TOP_LEVEL AND NOT WIN32)
  set(ARRAY2D_LINT_DEFAULT ON)
else()
  set(ARRAY2D_LINT_DEFAULT OFF)
endif()
option(ARRAY2D_LINT "Run clang-tidy, cppcheck and clang-format as tests" ${ARRAY2D_LINT_DEFAULT})
if(ARRAY2D_LINT)
  set(CMAKE_EXPORT_COMPILE_COMMANDS ON)  # clang-tidy compiles each file as the build does
endif()
