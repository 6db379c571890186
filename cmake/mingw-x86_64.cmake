# The same code for 64-bit Windows, for test machines that run 64-bit programs only (wine's 32-bit
# loader cannot start there): the Windows tests then run under wine64.
set(TOLVANE_MINGW_ARCH x86_64)
set(TOLVANE_WINE_LOADER /usr/lib/wine/wine64 CACHE STRING "The wine loader that runs this build's programs")
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
