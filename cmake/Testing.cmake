# GoogleTest from Debian's sources, so the same framework builds natively and for mingw.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
if(NOT TARGET gtest)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# tolvane_test_code(target): test code is compiled without optimisation or debug information where the
# build type asks for them (a Debug build keeps its own flags). It is two thirds of what a build compiles
# and takes a third of the time this way; the product it tests keeps the build type's flags.
function(tolvane_test_code target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL Debug)
    target_compile_options(${target} PRIVATE -O0 -g0)
  endif()
endfunction()
foreach(framework gtest gmock)
  tolvane_test_code(${framework})
endforeach()

# tolvane_add_test(name SOURCES ... LIBS ...): one test executable, one CTest entry.
# Under the win32 preset CTest runs it through the wine wrapper (CMAKE_CROSSCOMPILING_EMULATOR).
function(tolvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tolvane_warnings(${name})
  tolvane_test_code(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock tolvane_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Tests run beside the text libraries and help files, as the programs do.
  if(TARGET tolvane_resources)
    add_dependencies(${name} tolvane_resources)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TOLVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
  tolvane_test_timeout(${name} 300)
endfunction()

# tolvane_test_timeout(test seconds): CTest's limit, and under wine the wrapper's watchdog 20 s before it,
# so that a stalled test prints the wine processes before CTest kills it.
function(tolvane_test_timeout test seconds)
  math(EXPR watchdog "${seconds} - 20")
  set_property(TEST ${test} PROPERTY TIMEOUT ${seconds})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TOLVANE_WINE_LIMIT=${watchdog}")
endfunction()

# tolvane_shows_windows(test...): tests that show real windows run one at a time. They share one display,
# where there is one active window and one keyboard focus: a window shown by one test takes them from the
# forms of another, whose operator then finds no active form (also across wine prefixes, through the
# display's focus).
function(tolvane_shows_windows)
  set_property(TEST ${ARGN} APPEND PROPERTY RESOURCE_LOCK tolvane_display)
endfunction()

# tolvane_add_refused_write_test(name FILTER): on Windows, the cases of test `name` that need a disk
# refusing a write (tests/common/FileSizeLimit.h) run again in a CTest entry of their own, under wine
# with a file-size limit of 64 KiB for the whole program (cmake/wine-run.sh); they skip elsewhere.
function(tolvane_add_refused_write_test name filter)
  if(NOT WIN32)
    return()
  endif()
  add_test(NAME ${name}_refused_write COMMAND ${name} --gtest_filter=${filter})
  set_tests_properties(${name}_refused_write PROPERTIES
    ENVIRONMENT "TOLVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;TOLVANE_WINE_FILE_SIZE_KIB=64"
    FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]|[^0-9]0 tests from"
    TIMEOUT 300)
endfunction()

# tolvane_add_benchmark(name SOURCES ... LIBS ...): Google Benchmark, native builds only.
function(tolvane_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TOLVANE_BENCHMARKS OR WIN32)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  tolvane_warnings(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()
