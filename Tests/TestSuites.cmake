# Registers a GoogleTest program with CTest one test suite at a time: each suite runs in a process
# of its own, its tests one after another. A sanitized test program spends about a second
# starting and ending (Qt, the sanitizers' own set-up and the leak check at exit), which one
# process per test paid about a thousand times a run.
#
#   wynfold_add_test_suites(<target> [ENVIRONMENT <var=value>...] [FIXTURES_REQUIRED <name>])
#
# Like gtest_discover_tests(... DISCOVERY_MODE PRE_TEST), the suites are listed when CTest starts,
# from the program as it was last built.
set(WYNFOLD_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(wynfold_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FIXTURES_REQUIRED" "ENVIRONMENT")
    set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
    string(REPLACE ";" "\\;" environment "${arg_ENVIRONMENT}")
    file(GENERATE OUTPUT "${include}" CONTENT
"set(WYNFOLD_TEST_PROGRAM \"$<TARGET_FILE:${target}>\")
set(WYNFOLD_TEST_LISTING \"${listing}\")
set(WYNFOLD_TEST_ENVIRONMENT \"${environment}\")
set(WYNFOLD_TEST_FIXTURES \"${arg_FIXTURES_REQUIRED}\")
set(WYNFOLD_TEST_WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
include(\"${WYNFOLD_TEST_SUITES_SCRIPT}\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()
