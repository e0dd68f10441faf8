# A wrong window size is refused like any wrong flag: the reason and the usage on
# standard error, exit 2, before any window opens (so no display is needed).
#   cmake -DPROGRAM=<path> -P bad_size.cmake
foreach(size "800" "800x" "x450" "800x450x2" "abcx450" "63x450" "800x16385" "-800x450" " 800x450")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${PROGRAM}" --size "${size}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  string(FIND "${err}" "--size: '${size}' is not WIDTHxHEIGHT" said)
  string(FIND "${err}" "usage: townlink" usage)
  if(NOT code EQUAL 2 OR said EQUAL -1 OR usage EQUAL -1)
    message(FATAL_ERROR "--size '${size}': exit code ${code}, stderr:\n${err}")
  endif()
endforeach()
