# array2d_warnings: the warnings every target of this project is built with.
add_library(array2d_warnings INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(array2d_warnings INTERFACE
    -Wall               # the common, reliable warnings
    -Wextra             # more of them: unused parameters, odd comparisons
    -Wpedantic          # anything that is not standard C++17
    -Wshadow            # a name that hides another one, a classic source of wrong reads
    -Wconversion        # implicit conversions that may change a value
    -Wsign-conversion   # implicit signed/unsigned conversions: indices are signed here
    -Wold-style-cast    # C casts hide what kind of conversion is meant
  )
  # GCC 12 warns, as C++20, about overlaps in std::string's own concatenation inlined from
  # libstdc++ at -O3, overlaps that cannot happen: a known false positive of that release.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(array2d_warnings INTERFACE -Wno-restrict)
  endif()
  if(ARRAY2D_WARNINGS_AS_ERRORS)
    target_compile_options(array2d_warnings INTERFACE -Werror)
  endif()
elseif(MSVC)
  target_compile_options(array2d_warnings INTERFACE /W4 $<$<BOOL:${ARRAY2D_WARNINGS_AS_ERRORS}>:/WX>)
  # The code calls standard C functions (strerror, fopen) as the standard defines them, not
  # Microsoft's _s variants, for which MSVC would warn (C4996) at every call.
  target_compile_definitions(array2d_warnings INTERFACE _CRT_SECURE_NO_WARNINGS)
endif()
