# townlink-sim --level N reports in its JSON summary the level it played: the
# number asked for, its index in the built-in level order and the level's name.
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -P sim_level_summary.cmake
# level|index|name, for the built-in order Tutorial/L1/L2/L3/L4/L5/L6
set(cases "1|0|Tutorial" "2|1|L1" "7|6|L6" "8|1|L1" "14|0|Tutorial")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 level)
  list(GET parts 1 index)
  list(GET parts 2 name)
  execute_process(COMMAND "${SIM}" --level ${level} --frames 30 --data-dir "${DATA_DIR}" --json
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "townlink-sim --level ${level} exited with '${code}'\n${err}")
  endif()
  foreach(key level levelIndex levelName)
    string(JSON value_${key} ERROR_VARIABLE error GET "${out}" ${key})
    if(error)
      message(FATAL_ERROR "summary field '${key}': ${error}\n${out}")
    endif()
  endforeach()
  if(NOT value_level EQUAL level OR NOT value_levelIndex EQUAL index OR NOT value_levelName STREQUAL name)
    message(FATAL_ERROR "--level ${level}: expected index ${index} (${name}), got ${out}")
  endif()
endforeach()
