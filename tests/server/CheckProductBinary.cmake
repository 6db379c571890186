cmake_minimum_required(VERSION 3.25)
# Checks a built server executable the way an installer would ship it, without running it:
# PROGRAM (Tolvane.exe), OBJDUMP (the toolchain's objdump), FORMAT (its file format: pei-i386 or
# pei-x86-64). The executable must be of that architecture, import from system libraries only (no
# compiler run-time libraries beside it), and carry its type library and version resources.
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "no executable at ${PROGRAM}: build Tolvane first")
endif()
execute_process(COMMAND ${OBJDUMP} -f -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()

if(NOT dump MATCHES "file format ${FORMAT}\n")
  string(REGEX MATCH "file format [^\n]*" found "${dump}")
  message(FATAL_ERROR "${PROGRAM} is not ${FORMAT} but ${found}")
endif()

# The libraries every Windows installation has.
set(system advapi32 comctl32 comdlg32 gdi32 hhctrl.ocx kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32
    uxtheme version)
string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} shows no imports: the dump is not what this check reads")
endif()
foreach(entry IN LISTS imports)
  string(REPLACE "DLL Name: " "" library "${entry}")
  string(TOLOWER "${library}" library)
  string(REGEX REPLACE "\\.dll$" "" library "${library}")
  if(NOT library IN_LIST system AND NOT library MATCHES "^api-ms-win-")
    message(FATAL_ERROR "${PROGRAM} imports ${library}, which is not a system library")
  endif()
endforeach()

# The resource directory's type table: the named type TYPELIB and the version (type 16).
string(FIND "${dump}" "The .rsrc Resource Directory section:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} has no resources")
endif()
string(SUBSTRING "${dump}" ${at} -1 resources)
if(NOT resources MATCHES "Entry: name: [^\n]*: TYPELIB,")
  message(FATAL_ERROR "${PROGRAM} carries no type library resource")
endif()
if(NOT resources MATCHES "Entry: ID: 0x000010,")
  message(FATAL_ERROR "${PROGRAM} carries no version resource")
endif()
