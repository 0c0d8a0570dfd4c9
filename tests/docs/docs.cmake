# The documentation: every relative link and anchor in the README and docs/ resolves. Its
# shell blocks are run by .ci/run, on a fresh clone, through run_shell_blocks.py.
if(NOT CMAKE_CROSSCOMPILING)
  array2d_find_tool(ARRAY2D_PYTHON3 python3 python3)
  file(GLOB documents CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
  array2d_add_check(docs.links "${ARRAY2D_PYTHON3}" python3 ${ARRAY2D_PYTHON3}
                    ${CMAKE_CURRENT_LIST_DIR}/check_links.py ${PROJECT_SOURCE_DIR}/README.md
                    ${documents})
  # Every place in the demo's code that they, or the pictures made for them, quote is true.
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.svg)
  array2d_add_check(docs.line_numbers "${ARRAY2D_PYTHON3}" python3 ${ARRAY2D_PYTHON3}
                    ${CMAKE_CURRENT_LIST_DIR}/check_line_numbers.py $<TARGET_FILE:array2d_diagram>
                    $<TARGET_FILE:array2d_demo> ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/README.md
                    ${documents} ${pictures})
endif()
