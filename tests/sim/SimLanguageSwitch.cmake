# Runs tolvane-sim (PROGRAM) on the refused-line example of EXAMPLES with --language.
execute_process(
  COMMAND ${PROGRAM} run --script ${EXAMPLES}/scripts/refused-line.txt --world ${EXAMPLES}/worlds/refused-line.json
          --language 1031
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run in German stopped (status ${status}): ${err}")
endif()
string(FIND "${out}" "message Tolvane | Die Hostanwendung konnte den Befehl nicht ausführen." at)
if(at EQUAL -1)
  message(FATAL_ERROR "the run in German shows no German message:\n${out}")
endif()

foreach(bad 0 x 1031x 70000)
  execute_process(COMMAND ${PROGRAM} run --language ${bad} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 2 OR NOT err MATCHES "--language takes a language identifier")
    message(FATAL_ERROR "--language ${bad} was not refused (status ${status}): ${err}")
  endif()
endforeach()
