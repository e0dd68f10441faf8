# townlink-sim --print-tuning lists every tuning value after start-up, one
# tab-separated line each (field, key, type, value, source), and a value given in
# the tuning file shows with its new value and "tuning file" as its source.
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -P print_tuning.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(WRITE "${DATA_DIR}/tuning-override.json" "{\"DefaultCarSpeed\": 22.5}")
execute_process(COMMAND "${SIM}" --print-tuning --data-dir "${DATA_DIR}" --tuning "${DATA_DIR}/tuning-override.json"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "townlink-sim exited with '${code}'\n${err}")
endif()
string(REPLACE "\n" ";" lines "${out}")
list(FILTER lines EXCLUDE REGEX "^$")
list(LENGTH lines count)
if(count LESS 200)
  message(FATAL_ERROR "expected a line per tuning value, got ${count}")
endif()
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[^\t]+\t[^\t]+\t[^\t]+\t[^\t]*\t(default|tuning file|preference)$")
    message(FATAL_ERROR "not five tab-separated fields: '${line}'")
  endif()
endforeach()
if(NOT out MATCHES "\nDefaultCarSpeed\tDefaultCarSpeed\tfloat\t22.5\ttuning file\n")
  message(FATAL_ERROR "the tuning file's DefaultCarSpeed is not reported:\n${err}")
endif()
if(NOT out MATCHES "\nSpeedUpMultipler\t-\tfloat\t1.5\tdefault\n")
  message(FATAL_ERROR "built-in SpeedUpMultipler 1.5 is not reported")
endif()
