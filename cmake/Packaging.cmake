# Packages of the installed tree, made by CPack from a built build folder:
#   cpack --config build/default/CPackConfig.cmake -G DEB        array2d-demo_<version>_<arch>.deb
#   cpack --config build/windows-mingw/CPackConfig.cmake -G ZIP  array2d-demo-<version>-win64.zip
# The Debian package depends on exactly the shared libraries its programs load, as
# dpkg-shlibdeps (Debian package dpkg-dev) finds them. The Windows programs are linked
# statically, so the zip needs nothing beside them.
set(CPACK_PACKAGE_NAME array2d-demo)
set(CPACK_PACKAGE_VENDOR "array2d-demo developers")
set(CPACK_PACKAGE_CONTACT "array2d-demo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "array2d_demo builds a small grid of ints and traces, with their addresses, how its parts "
    "are made, used and destroyed; array2d_diagram draws a run's transcript as a heap-stack "
    "diagram. The header arrays.h comes with a CMake package, array2d::arrays.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()

# The Debian package's usr/share/doc/array2d-demo/copyright: LICENSE in Debian's machine-readable
# form, where MIT's licence is named Expat. It belongs to the package only, so it is a component
# that a plain `cmake --install` leaves out and CPack adds to everything else.
if(NOT WIN32)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: no line 'Copyright (c) <holders>' followed by its text")
  endif()
  set(ARRAY2D_COPYRIGHT "${CMAKE_MATCH_1}")
  # Each line indented by one space, and an empty line written as " .".
  string(REPLACE "\n\n" "\n.\n" ARRAY2D_LICENCE_TEXT "${CMAKE_MATCH_2}")
  string(REPLACE "\n" "\n " ARRAY2D_LICENCE_TEXT " ${ARRAY2D_LICENCE_TEXT}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-copyright.in ${PROJECT_BINARY_DIR}/package/copyright
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT debian_copyright EXCLUDE_FROM_ALL)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
                                   "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian_copyright;/")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
