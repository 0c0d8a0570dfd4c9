# As a subproject the project adds nothing unprefixed to its parent's cache, its header target
# is offered as array2d::arrays, and a refused size is named as the parent sets it.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(parent ${CMAKE_CURRENT_LIST_DIR}/subproject)

# The names in the last scratch folder's cache.
function(cache_names out)
  file(STRINGS ${scratch_dir}/CMakeCache.txt entries REGEX "^[A-Za-z_][^:]*:")
  list(TRANSFORM entries REPLACE ":.*" "")
  set(${out} ${entries} PARENT_SCOPE)
endfunction()

configure_scratch(alone ${parent} -DPARENT_USES_ARRAY2D=OFF -DARRAY2D_SOURCE_DIR=${SOURCE_DIR})
expect_configured("the parent alone")
cache_names(before)

configure_scratch(with_array2d ${parent} -DPARENT_USES_ARRAY2D=ON -DARRAY2D_SOURCE_DIR=${SOURCE_DIR})
expect_configured("the parent with array2d")
cache_names(after)

list(REMOVE_ITEM after ${before})
# CMake's own CMAKE_PROJECT_VERSION* take the version of the first project() in the tree that
# names one, which is array2d's when the parent names none.
list(FILTER after EXCLUDE REGEX "^(ARRAY2D_|array2d_demo_|CMAKE_PROJECT_VERSION)")
if(after)
  message(FATAL_ERROR "as a subproject, array2d added unprefixed cache entries: ${after}")
endif()
build_scratch(parent_uses_arrays)

foreach(refused IN ITEMS
        "ARRAY2D_MAX_X=2147483648|ARRAY2D_MAX_X must be from 0 to 2147483647 (INT_MAX)"
        "ARRAY2D_MAX_X=65536;ARRAY2D_MAX_Y=32768|ARRAY2D_MAX_X * ARRAY2D_MAX_Y must not exceed")
  string(REPLACE "|" ";" refused "${refused}")
  list(POP_BACK refused message)
  list(TRANSFORM refused PREPEND "-D" OUTPUT_VARIABLE settings)
  configure_scratch(refused ${parent} -DPARENT_USES_ARRAY2D=ON -DARRAY2D_SOURCE_DIR=${SOURCE_DIR}
                    ${settings})
  if(scratch_status EQUAL 0)
    message(FATAL_ERROR "the parent with ${settings}: array2d must refuse it when configured")
  endif()
  expect_output("the parent with ${settings}" "${message}")
endforeach()
