# Without GoogleTest, GoogleMock or Google Benchmark the demo still configures and builds;
# each missing piece is named with its Debian package, and the tests fail saying so.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(no_sources -DARRAY2D_GOOGLETEST_SOURCES=${WORK_DIR}/no-sources -DARRAY2D_LINT=OFF)

configure_scratch(hidden ${SOURCE_DIR} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${no_sources})
expect_configured("GoogleTest and Google Benchmark hidden")
# A build with libc++ cannot use the installed packages: it wants GoogleTest's source package,
# and it does without the benchmark.
if(scratch_output MATCHES "this build uses libc[+][+]")
  set(wanted "GoogleTest's source package is missing: apt-get install googletest")
  expect_output("GoogleTest hidden" "is missing (Debian package googletest): the tests are not built")
else()
  set(wanted "GoogleTest is missing: apt-get install libgtest-dev"
             "Google Benchmark is missing: apt-get install libbenchmark-dev")
  expect_output("GoogleTest hidden" "is missing (Debian package libgtest-dev): the tests are not built")
  expect_output("Google Benchmark hidden"
                "Google Benchmark is missing (Debian package libbenchmark-dev): array2d_bench is not built")
endif()
build_scratch(array2d_demo)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${scratch_dir} --output-on-failure
                        -R "^missing[.]"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
foreach(line IN LISTS wanted)
  string(FIND "${output}" "${line}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the tests must fail, saying '${line}':\n${output}")
  endif()
endforeach()

# GoogleTest installed without GoogleMock: a package configuration that offers GTest::gtest only.
if(scratch_output MATCHES "this build uses libc[+][+]")
  return()  # the installed packages are not for this build
endif()
set(gtest_only ${WORK_DIR}/gtest-only)
file(WRITE ${gtest_only}/GTestConfig.cmake "add_library(GTest::gtest INTERFACE IMPORTED)\n")
configure_scratch(gtest_only ${SOURCE_DIR} -DGTest_DIR=${gtest_only}
                  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${no_sources})
expect_configured("GoogleTest without GoogleMock")
expect_output("GoogleMock hidden" "GoogleMock is missing (Debian package libgmock-dev): the tests are not built")
