# Runs each example script with tolvane-sim on real windows and on the headless window system (both
# under wine) and fails on any difference: between the two runs, and from the transcript kept beside a
# script where there is one.
# Variables: EMULATOR (the wine wrapper), PROGRAM (tolvane-sim.exe), SCRIPTS (the examples folder),
# NAMES (script names without .txt, separated by commas; NAME=WORLD runs it in the world file WORLD of
# the worlds folder beside SCRIPTS), WORK (a scratch folder for the runs' information files).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_script name world windows outVar)
  set(worldArguments)
  if(world)
    get_filename_component(examples ${SCRIPTS} DIRECTORY)
    set(worldArguments --world Z:${examples}/worlds/${world})
  endif()
  execute_process(
    COMMAND ${EMULATOR} ${PROGRAM} run --windows ${windows} --script Z:${SCRIPTS}/${name}.txt ${worldArguments}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${name} on ${windows} windows stopped (status ${status}):\n${err}")
  endif()
  # The C runtime writes text lines with CR LF; a transcript is compared line by line.
  string(REPLACE "\r\n" "\n" out "${out}")
  set(${outVar} "${out}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" names "${NAMES}")
foreach(entry IN LISTS names)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  set(world "")
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 world)
  endif()
  run_script(${name} "${world}" win32 real)
  run_script(${name} "${world}" headless headless)
  if(real STREQUAL "")
    message(SEND_ERROR "${name}: the run on real windows printed no transcript")
  endif()
  if(NOT real STREQUAL headless)
    file(WRITE ${WORK}/${name}.win32.txt "${real}")
    file(WRITE ${WORK}/${name}.headless.txt "${headless}")
    message(SEND_ERROR "${name}: the transcripts of real and headless windows differ "
                       "(see ${WORK}/${name}.win32.txt and ${name}.headless.txt)")
  endif()
  if(EXISTS ${SCRIPTS}/${name}.expected)
    file(READ ${SCRIPTS}/${name}.expected expected)
    if(NOT real STREQUAL expected)
      file(WRITE ${WORK}/${name}.win32.txt "${real}")
      message(SEND_ERROR "${name}: the transcript on real windows differs from ${name}.expected "
                         "(see ${WORK}/${name}.win32.txt)")
    endif()
  endif()
endforeach()
