# `cpack -G DEB` makes a Debian package that holds exactly the expected tree under /usr and
# depends on the shared libraries the programs load; unpacked into a scratch root, both
# programs run from there.
#   cmake <common.cmake's arguments> -DCPACK=<cpack> -DDPKG_DEB=<dpkg-deb> -P deb.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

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
