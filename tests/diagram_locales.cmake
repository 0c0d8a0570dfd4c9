# Makes the Korean locales the terminal test writes in, in a folder of the build's own (no root
# needed, nothing installed), then runs that test with LOCPATH naming the folder.
#   cmake -DLOCALEDEF=<localedef> -DLOCALES=<folder> -DTEST=<diagram_terminal_test>
#         -P diagram_locales.cmake
file(MAKE_DIRECTORY ${LOCALES})
foreach(charset IN ITEMS EUC-KR CP949)
  set(locale ${LOCALES}/ko_KR.${charset})
  if(NOT EXISTS ${locale}/LC_CTYPE)
    execute_process(COMMAND ${LOCALEDEF} -i ko_KR -f ${charset} ${locale}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT EXISTS ${locale}/LC_CTYPE)
      message(FATAL_ERROR "localedef could not make ko_KR.${charset} (${status}):\n${output}")
    endif()
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${LOCALES} ${TEST}
                        --gtest_filter=DiagramTerminalLocaleTest.*
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the terminal's character set test failed")
endif()
