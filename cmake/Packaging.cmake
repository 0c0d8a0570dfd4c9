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

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
