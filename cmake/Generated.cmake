# array2d_generated_header(<target> <PUBLIC|PRIVATE|INTERFACE> <name> <template>): the header
# <name> written from <template> into this folder's generated/ and put on <target>'s include
# path. The one way headers are generated here: @VARIABLE@s are replaced as CMake runs (with
# the values they have at the call), generator expressions such as $<TARGET_FILE:...> when
# the build system is written, so a template may name both settings and built programs.
function(array2d_generated_header target visibility name template)
  file(READ ${template} text)
  string(CONFIGURE "${text}" text @ONLY)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(GENERATE OUTPUT ${folder}/${name} CONTENT "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  target_include_directories(${target} ${visibility} ${folder})
endfunction()
