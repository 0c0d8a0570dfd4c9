# `cpack -G DEB` makes a Debian package that holds exactly the expected tree under /usr, with
# the licence in Debian's copyright file too, and depends on the shared libraries the programs
# load; unpacked into a scratch root, both programs run from there.
#   cmake <common.cmake's arguments> -DCPACK=<cpack> -DDPKG_DEB=<dpkg-deb> -P deb.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(package_only share/doc/array2d-demo/copyright)
make_package(deb DEB "array2d-demo_${VERSION}_*.deb")

# The files it lists: lines "-rw-r--r-- root/root <size> <date> <time> ./usr/<path>".
execute_process(COMMAND ${DPKG_DEB} --contents ${deb} RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing)
check_tool_ran("dpkg-deb --contents" "${status}" "${listing}")
string(REGEX MATCHALL "\n-[^\n]* [.]/usr/[^\n]+" lines "\n${listing}")
list(TRANSFORM lines REPLACE "^\n-.* [.]/usr/" "")
expect_layout("dpkg-deb --contents ${deb}" ${lines})

# Every build links the C library; an empty list would mean dpkg-shlibdeps never ran.
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Depends RESULT_VARIABLE status
                OUTPUT_VARIABLE depends ERROR_VARIABLE depends)
check_tool_ran("dpkg-deb --field Depends" "${status}" "${depends}")
if(NOT depends MATCHES "(^|, )libc6 [(]>= [0-9.]+[)]")
  message(FATAL_ERROR "the package must depend on libc6, at the version its programs need; "
                      "Depends: ${depends}")
endif()

set(root ${WORK_DIR}/deb-root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND ${DPKG_DEB} -x ${deb} ${root} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_tool_ran("dpkg-deb -x" "${status}" "${output}")
expect_programs_run(${root}/usr/bin)

# The copyright file in Debian's machine-readable form: the format's first line, every file
# under the copyright line of LICENSE with the licence named Expat (MIT's name there), and that
# licence's text as LICENSE has it, each line indented by one space, an empty one as " ."
# (a blank line would end the paragraph).
set(copyright_file ${root}/usr/share/doc/array2d-demo/copyright)
file(READ ${copyright_file} copyright)
file(READ ${SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright [(]c[)] ([^\n]+)\n\n(.*)" _ "${licence}")
set(holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" licence_text "${CMAKE_MATCH_2}")
set(licence_heading "\n\nLicense: Expat\n")
string(FIND "${copyright}" "${licence_heading}" heading_at REVERSE)
string(LENGTH "${licence_heading}" heading_length)
math(EXPR text_at "${heading_at} + ${heading_length}")
string(SUBSTRING "${copyright}" ${text_at} -1 folded)
string(REGEX REPLACE "\n+$" "" folded "${folded}")
string(REGEX REPLACE "(^|\n) [.]?" "\\1" unfolded "${folded}")
set(format "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
string(FIND "${copyright}" "${format}" format_at)
string(FIND "${copyright}" "\n\nFiles: *\nCopyright: ${holders}\nLicense: Expat\n\n" files_at)
if(NOT format_at EQUAL 0 OR files_at EQUAL -1 OR heading_at EQUAL -1
   OR folded MATCHES "(^|\n) *(\n|$)" OR NOT unfolded STREQUAL licence_text)
  message(FATAL_ERROR "${copyright_file} is not LICENSE in Debian's machine-readable form "
                      "(format line at ${format_at}, Files paragraph at ${files_at}, the licence "
                      "paragraph's text unfolded:\n${unfolded}\n); the file:\n${copyright}")
endif()
