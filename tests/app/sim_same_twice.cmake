# The same seed and input play the same game: two runs in a row give byte-identical
# standard output and standard error (the log, with every autoplayer action and its
# frame), apart from the measured step times. Each run starts from the same empty data
# folder, so nothing carries over from the first.
#   cmake -DSIM=<path> -DDATA_DIR=<folder> -DWORK=<folder> -DLEVELS="2;7" -P sim_same_twice.cmake
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/script.txt"
     "# tap to play, drag along the initial road, zoom, drag elsewhere, tap a cell\n"
     "0.5 tap 640 360\n1 drag cell 0 15 cell 3 15 0.5\n3 wheel -1\n4 drag cell 2 12 cell 6 12 0.75\n8 tap cell 5 5\n")

# name|arguments: a scripted game, and the autoplayer on each level asked for for
# 100 s of game (three days, houses joined, a store placed and set).
set(games "script|--level 3 --seed 9 --script ${WORK}/script.txt --frames 4000")
foreach(level IN LISTS LEVELS)
  list(APPEND games "autoplay-${level}|--level ${level} --autoplay --seed 3 --frames 6000")
endforeach()

foreach(game IN LISTS games)
  string(FIND "${game}" "|" bar)
  string(SUBSTRING "${game}" 0 ${bar} name)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${game}" ${from} -1 arguments)
  separate_arguments(arguments UNIX_COMMAND "${arguments}")
  set(data "${DATA_DIR}/${name}")
  foreach(run first second)
    file(REMOVE_RECURSE "${data}")
    execute_process(COMMAND "${SIM}" ${arguments} --json --data-dir "${data}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 900)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "${name}, ${run} run: exit ${code}\n${err}")
    endif()
    string(REGEX REPLACE "\"(stepMsP50|stepMsP99)\":[^,}]*" "" ${run}_out "${out}")
    set(${run}_err "${err}")
  endforeach()
  # A game that never got past its first day would prove little.
  if(NOT first_out MATCHES "day 1: ")
    message(FATAL_ERROR "${name}: the run ended before its first day did:\n${first_out}")
  endif()
  if(NOT first_out STREQUAL second_out)
    message(FATAL_ERROR "${name}: two runs printed different figures:\n${first_out}\n--- and ---\n${second_out}")
  endif()
  if(NOT first_err STREQUAL second_err)
    file(WRITE "${WORK}/${name}.first.log" "${first_err}")
    file(WRITE "${WORK}/${name}.second.log" "${second_err}")
    message(FATAL_ERROR "${name}: two runs logged differently: compare ${WORK}/${name}.first.log and "
                        "${WORK}/${name}.second.log")
  endif()
endforeach()
