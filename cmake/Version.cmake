# array2d_version: the INTERFACE target whose generated header, array2d_version.h, gives the
# programs their version, project(VERSION)'s. It is the programs' own, never installed.
add_library(array2d_version INTERFACE)
array2d_generated_header(array2d_version INTERFACE array2d_version.h
                         ${CMAKE_CURRENT_LIST_DIR}/version.h.in)
