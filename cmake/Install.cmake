# What `cmake --install` puts where, in GNUInstallDirs' folders under the prefix:
#   bin/                           array2d_demo, array2d_diagram
#   include/array2d/               arrays.h
#   share/cmake/array2d/           the package for find_package(array2d CONFIG)
#   share/doc/array2d-demo/        README.md, LICENSE and docs/
#   README-Windows.txt             a Windows build only: running the programs in a console
# Nothing else: the tests, the test builds of the demo, the benchmark and the checks stay in
# the build tree.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The documentation folder is named after the package, array2d-demo, unless the user chose one.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/array2d-demo)
endif()
# A header-only package is the same for every architecture: it goes to share/, not lib/.
set(ARRAY2D_INSTALL_CMAKEDIR ${CMAKE_INSTALL_DATADIR}/cmake/array2d)

install(TARGETS array2d_demo array2d_diagram RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(TARGETS array2d_arrays EXPORT array2dTargets
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/array2d)
install(FILES ${PROJECT_SOURCE_DIR}/src/arrays.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/array2d)
install(EXPORT array2dTargets NAMESPACE array2d:: DESTINATION ${ARRAY2D_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/array2dConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/array2dConfig.cmake
                              INSTALL_DESTINATION ${ARRAY2D_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/array2dConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/package/array2dConfig.cmake
              ${PROJECT_BINARY_DIR}/package/array2dConfigVersion.cmake
        DESTINATION ${ARRAY2D_INSTALL_CMAKEDIR})

# The README links docs/ beside it, so the two keep that layout. A Windows build puts its
# console note at the top of the tree instead, where the zip's user sees it first.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(WIN32)
  # With CRLF line ends, for every Windows text editor.
  configure_file(${PROJECT_SOURCE_DIR}/docs/windows-console.txt
                 ${PROJECT_BINARY_DIR}/package/README-Windows.txt @ONLY NEWLINE_STYLE WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/package/README-Windows.txt DESTINATION .)
  set(ARRAY2D_DOCS_ELSEWHERE PATTERN windows-console.txt EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR}
        ${ARRAY2D_DOCS_ELSEWHERE})
