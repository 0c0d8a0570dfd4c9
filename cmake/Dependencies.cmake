# What the tests, the checks and the benchmark need beyond a compiler and CMake. The demo needs
# none of it. Each piece that is missing is named in one status line with the Debian package
# that provides it. A missing test library leaves a test that fails saying so: the test command
# never passes without it. A missing tool leaves its checks skipped, or failing where
# ARRAY2D_REQUIRE_ALL_TOOLS is ON (Checks.cmake).

# array2d_add_failing_test(<name> <message>): test <name> fails, saying <message>: what a
# missing piece leaves in place of the tests it would have run.
function(array2d_add_failing_test name message)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "${message}")
  set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE)  # the echo succeeds, so the test fails
endfunction()

# array2d_missing(<name> <what> <package> <consequence>): reports <what> as missing.
function(array2d_missing name what package consequence)
  message(STATUS "${what} is missing (Debian package ${package}): ${consequence}")
  array2d_add_failing_test(missing.${name} "${what} is missing: apt-get install ${package}")
endfunction()

# Debian's GoogleTest and Google Benchmark are built with libstdc++; code built with libc++
# cannot link against them.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cstddef>
#ifndef _LIBCPP_VERSION
#error not libc++
#endif
int main() {}" ARRAY2D_USES_LIBCXX)

# GoogleTest with GoogleMock, as the INTERFACE target array2d_googletest: the installed
# packages where they fit this build, or else built here from the sources that Debian's
# googletest package ships (for a cross build, or for libc++).
set(ARRAY2D_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built here where no usable GoogleTest is installed")
function(array2d_find_googletest)
  if(NOT CMAKE_CROSSCOMPILING AND NOT ARRAY2D_USES_LIBCXX)
    find_package(GTest QUIET)
    if(TARGET GTest::gtest AND TARGET GTest::gmock)
      add_library(array2d_googletest INTERFACE)
      target_link_libraries(array2d_googletest INTERFACE GTest::gmock GTest::gtest)
      return()
    endif()
  endif()
  if(EXISTS ${ARRAY2D_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(STATUS "GoogleTest: built from ${ARRAY2D_GOOGLETEST_SOURCES}")
    set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)  # GoogleTest's option()s take the two settings below
    set(INSTALL_GTEST OFF)
    set(gtest_force_shared_crt ON)  # MSVC: the same runtime library as the tests
    add_subdirectory(${ARRAY2D_GOOGLETEST_SOURCES} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_library(array2d_googletest INTERFACE)
    target_link_libraries(array2d_googletest INTERFACE gmock gtest)
  elseif(CMAKE_CROSSCOMPILING OR ARRAY2D_USES_LIBCXX)
    array2d_missing(googletest "GoogleTest's source package" googletest "the tests are not built")
  elseif(NOT TARGET GTest::gtest)
    array2d_missing(gtest "GoogleTest" libgtest-dev "the tests are not built")
  else()
    array2d_missing(gmock "GoogleMock" libgmock-dev "the tests are not built")
  endif()
endfunction()

# array2d_add_bench(): the benchmark, where Google Benchmark is installed for this build.
function(array2d_add_bench)
  if(ARRAY2D_USES_LIBCXX)
    message(STATUS "array2d_bench is not built: Debian's Google Benchmark is built with libstdc++, "
                   "and this build uses libc++")
    return()
  endif()
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_subdirectory(bench)
  else()
    array2d_missing(benchmark "Google Benchmark" libbenchmark-dev "array2d_bench is not built")
  endif()
endfunction()

# The checking tools, each found once; Checks.cmake adds the tests that use them.
function(array2d_find_tool variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    if(ARRAY2D_REQUIRE_ALL_TOOLS)
      message(STATUS "${program} is missing (Debian package ${package}): its checks will fail")
    else()
      message(STATUS "${program} is missing (Debian package ${package}): its checks will be skipped")
    endif()
  endif()
endfunction()
