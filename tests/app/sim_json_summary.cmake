# townlink-sim --json prints exactly one line of JSON on stdout with the run's
# figures; log lines stay on stderr.
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -P sim_json_summary.cmake
execute_process(COMMAND "${SIM}" --frames 120 --seed 42 --data-dir "${DATA_DIR}" --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "townlink-sim exited with '${code}'\n${err}")
endif()
string(REGEX MATCHALL "\n" newlines "${out}")
list(LENGTH newlines lines)
if(NOT lines EQUAL 1)
  message(FATAL_ERROR "expected one line on stdout, got ${lines}:\n${out}")
endif()

function(field key out_var)
  string(JSON value ERROR_VARIABLE error GET "${out}" ${key})
  if(error)
    message(FATAL_ERROR "summary field '${key}': ${error}\n${out}")
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()
field(frames frames)
field(seed seed)
field(dataFolder folder)
field(stepMsP50 p50)
field(stepMsP99 p99)
if(NOT frames EQUAL 120 OR NOT seed EQUAL 42 OR NOT folder STREQUAL "${DATA_DIR}")
  message(FATAL_ERROR "wrong figures in ${out}")
endif()
# Percentiles of real step times: positive, and the 99th never below the median.
if(NOT p50 GREATER 0 OR p99 LESS p50)
  message(FATAL_ERROR "implausible step times in ${out}")
endif()
