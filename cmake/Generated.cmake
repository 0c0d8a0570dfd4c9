# array2d_generated_header(<target> <PUBLIC|PRIVATE|INTERFACE> <name> <template>): the header
# <name> written from <template> into this folder's generated/ and put on <target>'s include
# path. The one way headers are generated here: configure_file replaces the @VARIABLE@s as CMake
# runs (with the values they have at the call, and runs again when the template changes), then
# file(GENERATE) the generator expressions such as $<TARGET_FILE:...> when the build system is
# written, so a template may name both settings and built programs.
function(array2d_generated_header target visibility name template)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/configured/${name} @ONLY)
  file(GENERATE OUTPUT ${folder}/${name} INPUT ${CMAKE_CURRENT_BINARY_DIR}/configured/${name})
  target_include_directories(${target} ${visibility} ${folder})
endfunction()
