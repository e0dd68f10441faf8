# Without a display the desktop program does not crash or hang: it says there is
# no display, names the headless way to play and exits non-zero.
#   cmake -DPROGRAM=<path> -P no_display.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${PROGRAM}" --frames 1
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
string(FIND "${err}" "no display available" said)
string(FIND "${err}" "--headless" named)
if(code EQUAL 0 OR said EQUAL -1 OR named EQUAL -1)
  message(FATAL_ERROR "exit code ${code}, stderr:\n${err}")
endif()
