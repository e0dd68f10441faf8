# The autoplayer finishes the shipped levels through the same input as a player:
# each run ends with the level complete within its frame budget, its last line the
# summary, and every day of it reported on the way.
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -DLEVELS="2;3" -P sim_autoplay_levels.cmake
foreach(level IN LISTS LEVELS)
  set(data "${DATA_DIR}/level-${level}")
  file(REMOVE_RECURSE "${data}")
  execute_process(COMMAND "${SIM}" --level ${level} --autoplay --seed 1 --until complete --frames 60000 --json
                          --data-dir "${data}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "level ${level}: exit ${code}\n${err}")
  endif()
  string(REGEX MATCH "[^\n]+\n$" summary "${out}")
  string(JSON outcome GET "${summary}" outcome)
  string(JSON served GET "${summary}" carsServed)
  string(JSON day GET "${summary}" day)
  if(NOT outcome STREQUAL "complete")
    message(FATAL_ERROR "level ${level}: the autoplayer did not finish it:\n${out}\n${err}")
  endif()
  if(NOT served GREATER 0)
    message(FATAL_ERROR "level ${level}: complete without serving anyone:\n${summary}")
  endif()
  # One line per finished day before the summary.
  math(EXPR finished "${day} - 1")
  string(REGEX MATCHALL "day [0-9]+: [^\n]*\n" dayLines "${out}")
  list(LENGTH dayLines lines)
  if(NOT lines EQUAL finished)
    message(FATAL_ERROR "level ${level}: ${lines} day lines for ${finished} finished days:\n${out}")
  endif()
endforeach()
