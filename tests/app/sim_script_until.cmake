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

# How a run ends, for a level that fails (nobody draws a road: the houses of level L1
# wait without one, lose happiness every few seconds and the level fails) and one that
# the autoplayer completes. Waiting for the level's end stops at its end either way, at
# the same frame; waiting for a day stops at a failed level too, but plays on past a
# complete one (its days go on); --frames alone runs every frame it names.
file(WRITE "${WORK}/tap.txt" "0.5 tap 640 360\n")
set(starve --level 2 --script "${WORK}/tap.txt")
set(autoplay --level 2 --autoplay --seed 1)

function(run_until name)
  set(data "${DATA_DIR}/${name}")
  file(REMOVE_RECURSE "${data}")
  execute_process(COMMAND "${SIM}" --data-dir "${data}" ${ARGN} --json
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name} (${ARGN}): exit ${code}\n${err}")
  endif()
  string(REGEX MATCH "[^\n]+\n$" summary "${out}")
  foreach(key outcome frames day happiness carsServed)
    string(JSON value GET "${summary}" ${key})
    set(${name}_${key} "${value}" PARENT_SCOPE)
  endforeach()
  set(${name}_out "${out}" PARENT_SCOPE)
endfunction()

function(expect name outcome)
  if(NOT "${${name}_outcome}" STREQUAL "${outcome}")
    message(FATAL_ERROR "${name}: expected the level to end '${outcome}', got:\n${${name}_out}")
  endif()
endfunction()

function(expect_same_end first second)
  if(NOT "${${first}_frames}" EQUAL "${${second}_frames}")
    message(FATAL_ERROR "${first} ended after ${${first}_frames} frames, ${second} after ${${second}_frames}:"
                        " both should stop on the frame the level ended\n${${first}_out}\n${${second}_out}")
  endif()
endfunction()

run_until(starveFail ${starve} --until fail)
expect(starveFail fail)
if(NOT starveFail_happiness EQUAL 0 OR NOT starveFail_carsServed EQUAL 0)
  message(FATAL_ERROR "expected the unconnected level to fail with no one served, got:\n${starveFail_out}")
endif()
# Ten times the frames it takes: a run that ignores the end uses them all.
math(EXPR budget "${starveFail_frames} * 10")
run_until(starveComplete ${starve} --until complete --frames ${budget})
run_until(starveDay ${starve} --until day:50 --frames ${budget})
foreach(name starveComplete starveDay)
  expect(${name} fail)
  expect_same_end(starveFail ${name})
endforeach()
math(EXPR frames "${starveFail_frames} + 600")
run_until(starveFrames ${starve} --frames ${frames})
expect(starveFrames fail)
if(NOT starveFrames_frames EQUAL frames)
  message(FATAL_ERROR "--frames ${frames} without --until stopped after ${starveFrames_frames}:\n${starveFrames_out}")
endif()

run_until(playComplete ${autoplay} --until complete --frames 60000)
expect(playComplete complete)
math(EXPR budget "${playComplete_frames} * 10")
run_until(playFail ${autoplay} --until fail --frames ${budget})
expect(playFail complete)
expect_same_end(playComplete playFail)
math(EXPR later "${playComplete_day} + 2")
run_until(playDay ${autoplay} --until day:${later} --frames ${budget})
expect(playDay complete)
if(NOT playDay_day EQUAL later OR NOT playDay_frames GREATER playComplete_frames)
  message(FATAL_ERROR "--until day:${later} should play on past the complete level to day ${later}, got:\n${playDay_out}")
endif()
