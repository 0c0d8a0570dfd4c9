# array2d_add_demo(<target> <rows> <cols>): the demo program built for one grid shape. The
# program lands in the current binary folder itself, with no per-configuration subfolder, so
# that its path is the same with every generator.
function(array2d_add_demo target rows cols)
  array2d_whole_number(rows "${target}'s rows" "${rows}")
  array2d_whole_number(cols "${target}'s elements per row" "${cols}")
  add_executable(${target} ${PROJECT_SOURCE_DIR}/src/main.cpp)
  target_compile_definitions(${target} PRIVATE ARRAY2D_MAX_X=${rows} ARRAY2D_MAX_Y=${cols})
  target_link_libraries(${target} PRIVATE array2d_arrays array2d_version array2d_warnings)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<1:${CMAKE_CURRENT_BINARY_DIR}>)
endfunction()
