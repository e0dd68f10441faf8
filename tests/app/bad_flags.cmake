# A program given a wrong command line says what is wrong, shows its usage on
# standard error and exits with 2, before opening any window or file.
#   cmake -DPROGRAM=<path> -P bad_flags.cmake
# Both programs take --frames, so the same cases fit either.
get_filename_component(name "${PROGRAM}" NAME)
set(cases
  "--bogus|unknown flag '--bogus'"
  "--frames|--frames needs a value"
  "--frames,abc|'abc' is not a whole number"
  "--frames,0|'0' is not a whole number from 1"
  "--frames=12x|'12x' is not a whole number"
  "--frames,5,--frames,6|--frames is given twice"
  "stray|unexpected argument 'stray'")
# Each case: arguments separated by commas, "|", a fragment the message must hold.
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 1 expected)
  list(GET parts 0 parts)
  string(REPLACE "," ";" parts "${parts}")
  execute_process(COMMAND "${PROGRAM}" ${parts} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 30)
  if(NOT code EQUAL 2)
    message(FATAL_ERROR "${name} ${parts}: exit code '${code}', expected 2\n${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  string(FIND "${err}" "usage: ${name}" usage)
  if(at EQUAL -1 OR usage EQUAL -1)
    message(FATAL_ERROR "${name} ${parts}: expected '${expected}' and the usage on stderr, got:\n${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${name} ${parts}: printed on stdout:\n${out}")
  endif()
endforeach()

# Asking for help is not an error: the usage goes to stdout and the exit is 0.
execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE code OUTPUT_VARIABLE out TIMEOUT 30)
string(FIND "${out}" "usage: ${name}" usage)
if(NOT code EQUAL 0 OR usage EQUAL -1)
  message(FATAL_ERROR "${name} --help: exit code ${code}, output:\n${out}")
endif()
