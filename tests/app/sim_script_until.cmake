# townlink-sim reads an input script and stops at --until; a script it cannot use
# and a wrong --until stop it before it runs, with the reason and exit code 2.
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -DWORK=<folder> -P sim_script_until.cmake
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/bad.txt" "0.5 tap 640 360\n1 jump 3\n")
file(WRITE "${WORK}/good.txt" "# tap, then drag along the initial road\n0.5 tap 640 360\n1 drag cell 0 15 cell 3 15 0.5\n")

function(expect_refusal expected)
  execute_process(COMMAND "${SIM}" --data-dir "${DATA_DIR}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 60)
  string(FIND "${err}" "${expected}" at)
  if(NOT code EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${ARGN}: exit ${code}, expected 2 and '${expected}' on stderr; got:\n${err}\n${out}")
  endif()
endfunction()
expect_refusal("bad.txt:2: 'jump' is not an event" --script "${WORK}/bad.txt")
expect_refusal("--script: ${WORK}/missing.txt" --script "${WORK}/missing.txt")
expect_refusal("'day:0' is not complete, fail or day:D" --until day:0)
expect_refusal("'done' is not complete, fail or day:D" --until done)

# A level starts on day 1: --until day:1 stops at once, before any day has ended,
# with the summary as the only line.
execute_process(COMMAND "${SIM}" --data-dir "${DATA_DIR}" --level 2 --script "${WORK}/good.txt" --until day:1 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${err}")
endif()
string(JSON outcome GET "${out}" outcome)
string(JSON frames GET "${out}" frames)
string(JSON day GET "${out}" day)
if(NOT outcome STREQUAL "running" OR NOT day EQUAL 1 OR NOT frames EQUAL 0)
  message(FATAL_ERROR "expected a run that stops on day 1 at once, got:\n${out}")
endif()

# Nobody draws a road: the houses of level L1 wait without one, lose happiness
# every few seconds, and the level fails.
file(WRITE "${WORK}/tap.txt" "0.5 tap 640 360\n")
execute_process(COMMAND "${SIM}" --data-dir "${DATA_DIR}/starve" --level 2 --script "${WORK}/tap.txt" --until fail --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(REGEX MATCH "[^\n]+\n$" summary "${out}")
string(JSON outcome GET "${summary}" outcome)
string(JSON happiness GET "${summary}" happiness)
string(JSON served GET "${summary}" carsServed)
if(NOT code EQUAL 0 OR NOT outcome STREQUAL "fail" OR NOT happiness EQUAL 0 OR NOT served EQUAL 0)
  message(FATAL_ERROR "expected the unconnected level to fail with no one served, got:\n${out}\n${err}")
endif()
