# `cpack -G ZIP` from a Windows build makes a zip of exactly the expected tree, the console
# note at its top; each program in it imports Windows' own DLLs only (the MinGW-w64 runtime is
# linked in) and runs from the unpacked folder alone.
#   cmake <common.cmake's arguments> -DCPACK=<cpack> -DOBJDUMP=<MinGW-w64's objdump> -P zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

make_package(zip ZIP "array2d-demo-${VERSION}-*.zip")

set(unpacked ${WORK_DIR}/zip-unpacked)
file(REMOVE_RECURSE ${unpacked})
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${unpacked})
get_filename_component(top ${zip} NAME_WLE)  # the zip holds one folder, named as it is
tree_files(files ${unpacked}/${top})
expect_layout("${zip}" ${files})

foreach(program IN ITEMS array2d_demo array2d_diagram)
  execute_process(COMMAND ${OBJDUMP} -p ${unpacked}/${top}/bin/${program}.exe
                  RESULT_VARIABLE status OUTPUT_VARIABLE headers ERROR_VARIABLE headers)
  check_tool_ran("objdump -p ${program}.exe" "${status}" "${headers}")
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  list(TRANSFORM imports REPLACE "DLL Name: " "")
  list(REMOVE_ITEM imports KERNEL32.dll msvcrt.dll)
  if(imports)
    message(FATAL_ERROR "${program}.exe must need no DLL but Windows' own; it imports ${imports}")
  endif()
endforeach()
expect_programs_run(${unpacked}/${top}/bin)
