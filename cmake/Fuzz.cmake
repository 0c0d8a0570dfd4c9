# ARRAY2D_FUZZ: the diagram's libFuzzer target (fuzz/), with Clang. Everything is built with
# AddressSanitizer and UndefinedBehaviorSanitizer and the fuzzer's coverage, so that the
# library the target links is instrumented; a report ends the run.
option(ARRAY2D_FUZZ "Build the diagram's fuzz target (Clang only)" OFF)

if(ARRAY2D_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ARRAY2D_FUZZ needs Clang for libFuzzer, not ${CMAKE_CXX_COMPILER_ID}: "
                        "configure with -DCMAKE_CXX_COMPILER=clang++ (Debian clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
