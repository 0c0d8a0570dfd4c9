# array2d_version: the INTERFACE target whose generated header, array2d_version.h, gives the
# programs their version, project(VERSION)'s. It is the programs' own, never installed.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/version/array2d_version.h @ONLY)
add_library(array2d_version INTERFACE)
target_include_directories(array2d_version INTERFACE ${PROJECT_BINARY_DIR}/generated/version)
