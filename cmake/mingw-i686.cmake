# Cross build for 32-bit Windows (i686) with mingw-w64, the product; tests run under wine.
set(TOLVANE_MINGW_ARCH i686)
set(TOLVANE_WINE_LOADER wine CACHE STRING "The wine loader that runs this build's programs")
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
