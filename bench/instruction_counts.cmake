# cmake -DVALGRIND=<valgrind> -DBENCH=<array2d_bench> -DCOMPILER=<name and version>
#       -DOUT_DIR=<folder> -P instruction_counts.cmake
# Prints the instructions each case of array2d_bench executes per cell, filling and summing,
# counted by callgrind: unlike a time, the count is the same from run to run. Only the two loops
# are counted (callgrind collects inside fill_cells and sum_cells alone), and each count is divided
# by exactly the cells those loops visited: the calls callgrind saw times the cells the benchmark
# says each loop visits.
set(cases checked_grid vector_at vector_index raw_rows)

if(NOT VALGRIND)
  message(FATAL_ERROR "instruction_counts: valgrind is missing (apt-get install valgrind)")
endif()

# The calls to the function whose name contains <loop>< and the instructions they executed, all
# told, from callgrind's output <data>. callgrind writes each name once, after a number in
# parentheses, and that number alone everywhere else.
function(loop_cost data loop calls_var cost_var)
  if(NOT data MATCHES "fn=\\(([0-9]+)\\) [^\n]*${loop}<")
    message(FATAL_ERROR "instruction_counts: callgrind saw no call to ${loop}")
  endif()
  set(id ${CMAKE_MATCH_1})
  string(REGEX REPLACE "\\) [^\n]*" ")" data "${data}")
  # A call: the callee, the number of calls, then the position and the inclusive cost.
  string(REGEX MATCHALL "\ncfn=\\(${id}\\)\ncalls=[0-9]+ [^\n]*\n[^ \n]+ [0-9]+" sites "${data}")
  set(calls 0)
  set(cost 0)
  foreach(site IN LISTS sites)
    string(REGEX MATCH "calls=([0-9]+) [^\n]*\n[^ \n]+ ([0-9]+)" _ "${site}")
    math(EXPR calls "${calls} + ${CMAKE_MATCH_1}")
    math(EXPR cost "${cost} + ${CMAKE_MATCH_2}")
  endforeach()
  set(${calls_var} ${calls} PARENT_SCOPE)
  set(${cost_var} ${cost} PARENT_SCOPE)
endfunction()

# <instructions> / <cells>, rounded to two decimals.
function(per_cell instructions cells result_var)
  math(EXPR hundredths "(${instructions} * 100 + ${cells} / 2) / ${cells}")
  math(EXPR whole "${hundredths} / 100")
  math(EXPR fraction "${hundredths} % 100")
  if(fraction LESS 10)
    set(fraction "0${fraction}")
  endif()
  set(${result_var} "${whole}.${fraction}" PARENT_SCOPE)
endfunction()

# <text> padded on the left to <width> characters.
function(right_aligned text width result_var)
  string(LENGTH "${text}" length)
  math(EXPR missing "${width} - ${length}")
  if(missing GREATER 0)
    string(REPEAT " " ${missing} padding)
  endif()
  set(${result_var} "${padding}${text}" PARENT_SCOPE)
endfunction()

message("Instructions per cell, ${COMPILER}, counted by callgrind")
message("case                fill     sum   total")
foreach(case IN LISTS cases)
  set(out ${OUT_DIR}/callgrind.${case}.out)
  set(log ${OUT_DIR}/callgrind.${case}.log)
  execute_process(
    COMMAND ${VALGRIND} --tool=callgrind --callgrind-out-file=${out} --log-file=${log}
            --collect-atstart=no --toggle-collect=*fill_cells* --toggle-collect=*sum_cells*
            ${BENCH} --benchmark_filter=^${case}/fill_then_sum$ --benchmark_min_time=0.01
            --benchmark_format=json
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report)
  if(NOT status EQUAL 0)
    file(READ ${log} valgrind_log)
    message(FATAL_ERROR "instruction_counts: ${case} ended with status ${status}\n${valgrind_log}")
  endif()
  if(NOT report MATCHES "\"label\": \"([0-9]+) cells\"")
    message(FATAL_ERROR "instruction_counts: ${case} reported no cell count\n${report}")
  endif()
  set(cells ${CMAKE_MATCH_1})

  file(READ ${out} data)
  loop_cost("${data}" fill_cells fill_calls fill_cost)
  loop_cost("${data}" sum_cells sum_calls sum_cost)
  # Everything collected must be inside the two loops, and nothing else.
  if(NOT data MATCHES "\nsummary: ([0-9]+)\n")
    message(FATAL_ERROR "instruction_counts: no summary in ${out}")
  endif()
  math(EXPR counted "${fill_cost} + ${sum_cost}")
  if(NOT counted EQUAL CMAKE_MATCH_1)
    message(FATAL_ERROR "instruction_counts: ${case}: the loops account for ${counted} of "
                        "${CMAKE_MATCH_1} instructions collected")
  endif()

  math(EXPR fill_cells "${fill_calls} * ${cells}")
  math(EXPR sum_cells "${sum_calls} * ${cells}")
  per_cell(${fill_cost} ${fill_cells} fill)
  per_cell(${sum_cost} ${sum_cells} sum)
  # fill_then_sum calls both loops equally often, so the total is per cell of one pass each.
  if(NOT fill_calls EQUAL sum_calls)
    message(FATAL_ERROR "instruction_counts: ${case} filled ${fill_calls} times but summed ${sum_calls}")
  endif()
  per_cell(${counted} ${fill_cells} total)

  string(LENGTH "${case}" length)
  math(EXPR gap "16 - ${length}")
  string(REPEAT " " ${gap} padding)
  right_aligned(${fill} 8 fill)
  right_aligned(${sum} 8 sum)
  right_aligned(${total} 8 total)
  message("${case}${padding}${fill}${sum}${total}")
endforeach()
