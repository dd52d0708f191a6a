# --help, --version, an unknown option and a missing display, for both programs, run with no
# display at all: nothing here may open a window or abort.
#   cmake -DXHC=<xhc> -DWINDOW=<xinghengce or empty> -DVERSION=<x.y> -P program_options.cmake
function(check program expected_rc out_regex err_regex)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM ${program} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc STREQUAL expected_rc OR NOT out MATCHES "${out_regex}" OR NOT err MATCHES "${err_regex}")
    message(FATAL_ERROR "${program} ${ARGN}: exit ${rc} (expected ${expected_rc})\n"
                        "stdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
check(${XHC} 0 "^xhc ${version}\n$" "^$" --version)
check(${XHC} 0 "^usage: xhc COMMAND" "^$" --help)
check(${XHC} 0 "^xhc ${version}\n$" "^$" levels --version)
check(${XHC} 2 "^$" "unknown command '--bogus'.*usage: xhc" --bogus)

if(WINDOW)
  check(${WINDOW} 0 "^xinghengce ${version}\n$" "^$" --version)
  check(${WINDOW} 0 "^usage: xinghengce .*--version" "^$" --help)
  check(${WINDOW} 0 "^usage: xinghengce" "^$" -h prices.csv)
  check(${WINDOW} 2 "^$" "^xinghengce: unknown option '--bogus'\n\nusage: xinghengce" --bogus)
  check(${WINDOW} 2 "^$" "^xinghengce: only one FILE" a.csv b.csv)
  # One clear line, status 1, where Qt alone would abort.
  check(${WINDOW} 1 "^$" "^xinghengce: no display[^\n]*\n$")
  check(${WINDOW} 1 "^$" "^xinghengce: no display[^\n]*\n$" prices.csv)
endif()
