# Without GoogleTest, GoogleMock or Google Benchmark the demo still configures and builds;
# each missing piece is named with its Debian package, and the tests fail saying so.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(no_sources -DARRAY2D_GOOGLETEST_SOURCES=${WORK_DIR}/no-sources -DARRAY2D_LINT=OFF)

configure_scratch(hidden ${SOURCE_DIR} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${no_sources})
expect_configured("GoogleTest and Google Benchmark hidden")
expect_output("GoogleTest hidden" "GoogleTest is missing (Debian package libgtest-dev): the tests are not built")
expect_output("Google Benchmark hidden"
              "Google Benchmark is missing (Debian package libbenchmark-dev): array2d_bench is not built")
build_scratch(array2d_demo)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${scratch_dir} --output-on-failure
                        -R "^missing[.]"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0 OR NOT output MATCHES "GoogleTest is missing: apt-get install libgtest-dev"
   OR NOT output MATCHES "Google Benchmark is missing: apt-get install libbenchmark-dev")
  message(FATAL_ERROR "the tests must fail, naming what is missing:\n${output}")
endif()

# GoogleTest installed without GoogleMock: a package configuration that offers GTest::gtest only.
set(gtest_only ${WORK_DIR}/gtest-only)
file(WRITE ${gtest_only}/GTestConfig.cmake "add_library(GTest::gtest INTERFACE IMPORTED)\n")
configure_scratch(gtest_only ${SOURCE_DIR} -DGTest_DIR=${gtest_only}
                  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${no_sources})
expect_configured("GoogleTest without GoogleMock")
expect_output("GoogleMock hidden" "GoogleMock is missing (Debian package libgmock-dev): the tests are not built")
