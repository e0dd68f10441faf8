# The seeded autoplayer plays a level to its end; its day lines and summary must be
# the expected text stored in tests/app/golden/level-<N>.txt, line for line. The
# summary leaves out what is not the game's: the measured step times and the data
# folder. When the game is meant to play differently, regenerate the texts on purpose:
#   TOWNLINK_UPDATE_GOLDEN=1 ctest --test-dir build/release -R townlink_sim.Golden
# writes them instead of comparing (then review the difference and say why in the commit).
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -DGOLDEN_DIR=<folder> -DLEVEL=<n> -P sim_golden.cmake
cmake_minimum_required(VERSION 3.25)  # lists keep their empty lines
set(arguments --level ${LEVEL} --autoplay --seed 1 --until complete --frames 60000)
set(golden "${GOLDEN_DIR}/level-${LEVEL}.txt")
set(data "${DATA_DIR}/golden-${LEVEL}")
file(REMOVE_RECURSE "${data}")
execute_process(COMMAND "${SIM}" ${arguments} --json --data-dir "${data}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: exit ${code}\n${err}")
endif()

string(REGEX MATCH "[^\n]+\n$" summary "${out}")
string(LENGTH "${out}" outLength)
string(LENGTH "${summary}" summaryLength)
math(EXPR dayLinesLength "${outLength} - ${summaryLength}")
string(SUBSTRING "${out}" 0 ${dayLinesLength} dayLines)
foreach(key stepMsP50 stepMsP99 dataFolder)
  string(JSON type ERROR_VARIABLE error TYPE "${summary}" ${key})
  if(error)
    message(FATAL_ERROR "level ${LEVEL}: summary field '${key}': ${error}\n${out}")
  endif()
endforeach()
# Left out in place, so the summary stays the one line the runner printed.
string(REGEX REPLACE "\"(stepMsP50|stepMsP99)\":[^,}]*,?" "" summary "${summary}")
string(REGEX REPLACE "\"dataFolder\":\"[^\"]*\",?" "" summary "${summary}")
string(REPLACE ",}" "}" summary "${summary}")
string(REPLACE ";" " " command "${arguments}")
set(actual "# townlink-sim ${command} --json (step times and data folder left out)\n${dayLines}${summary}\n")

if("$ENV{TOWNLINK_UPDATE_GOLDEN}" STREQUAL "1")
  file(WRITE "${golden}" "${actual}")
  message(STATUS "level ${LEVEL}: wrote ${golden}")
  return()
endif()

set(actualFile "${DATA_DIR}/golden-${LEVEL}.actual.txt")
file(WRITE "${actualFile}" "${actual}")
if(NOT EXISTS "${golden}")
  message(FATAL_ERROR "level ${LEVEL}: no expected text ${golden}; this run wrote ${actualFile}. To store it: "
                      "TOWNLINK_UPDATE_GOLDEN=1 ctest -R townlink_sim.Golden")
endif()
file(READ "${golden}" expected)
if(NOT actual STREQUAL expected)
  # Name the first line that differs: the day the game went another way.
  string(REPLACE "\n" ";" expectedLines "${expected}")
  string(REPLACE "\n" ";" actualLines "${actual}")
  list(LENGTH expectedLines expectedCount)
  list(LENGTH actualLines actualCount)
  set(line 0)
  while(line LESS expectedCount AND line LESS actualCount)
    list(GET expectedLines ${line} e)
    list(GET actualLines ${line} a)
    if(NOT e STREQUAL a)
      break()
    endif()
    math(EXPR line "${line} + 1")
  endwhile()
  set(first "(missing)")
  set(second "(missing)")
  if(line LESS expectedCount)
    list(GET expectedLines ${line} first)
  endif()
  if(line LESS actualCount)
    list(GET actualLines ${line} second)
  endif()
  math(EXPR number "${line} + 1")
  message(FATAL_ERROR "level ${LEVEL} plays differently from ${golden}, first at line ${number}:\n"
                      "  expected: ${first}\n  got:      ${second}\n"
                      "The whole run is in ${actualFile}. If the game is meant to play this way now, "
                      "regenerate the expected texts: TOWNLINK_UPDATE_GOLDEN=1 ctest -R townlink_sim.Golden")
endif()
