# As a subproject the project adds nothing unprefixed to its parent's cache, and its header
# target is offered as array2d::arrays.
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
