# A build configured in the source tree is refused before the project looks for a compiler:
# one message that says what to remove and what to do instead, and nothing in the tree but
# what CMake itself writes first (its cache), which .gitignore names.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree})
file(COPY ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/.gitignore DESTINATION ${tree})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${tree} -G ${GENERATOR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "configuring in the source tree must be refused:\n${output}")
endif()
string(REGEX REPLACE "[ \n]+" " " said "${output}")
string(FIND "${said}" "In-source builds are not supported; remove the CMakeCache.txt and CMakeFiles/"
       at)
if(at EQUAL -1)
  message(FATAL_ERROR "an in-source configure must say what to remove:\n${output}")
endif()
file(GLOB_RECURSE left RELATIVE ${tree} ${tree}/*)
list(REMOVE_ITEM left CMakeLists.txt .gitignore CMakeCache.txt CMakeFiles/cmake.check_cache)
if(left)
  message(FATAL_ERROR "an in-source configure must leave no more than CMake's own cache; it left: ${left}")
endif()
