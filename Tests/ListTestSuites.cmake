# Run by CTest as it starts (see TestSuites.cmake): lists the suites of one GoogleTest program,
# again only after the program was rebuilt, and adds one test per suite.
if(NOT EXISTS "${WYNFOLD_TEST_PROGRAM}")
    add_test("${WYNFOLD_TEST_PROGRAM}_NOT_BUILT" "${WYNFOLD_TEST_PROGRAM}")
    return()
endif()

if(NOT EXISTS "${WYNFOLD_TEST_LISTING}" OR "${WYNFOLD_TEST_PROGRAM}" IS_NEWER_THAN "${WYNFOLD_TEST_LISTING}")
    execute_process(COMMAND "${WYNFOLD_TEST_PROGRAM}" --gtest_list_tests
                    WORKING_DIRECTORY "${WYNFOLD_TEST_WORKING_DIRECTORY}"
                    OUTPUT_VARIABLE listed RESULT_VARIABLE result ERROR_VARIABLE errors
                    TIMEOUT 120)
    if(NOT result EQUAL 0)
        add_test("${WYNFOLD_TEST_PROGRAM}_NOT_LISTED" "${WYNFOLD_TEST_PROGRAM}" --gtest_list_tests)
        return()
    endif()
    # A suite's line starts in the first column and ends with a dot, perhaps followed by a
    # comment ("Every/Case.  # TypeParam = …"); its tests are the indented lines below it.
    set(tests "")
    string(REPLACE "\n" ";" lines "${listed}")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            string(APPEND tests "add_test([==[${suite}]==] [==[${WYNFOLD_TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n")
            string(APPEND tests "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WYNFOLD_TEST_WORKING_DIRECTORY}]==])\n")
            if(WYNFOLD_TEST_ENVIRONMENT)
                string(APPEND tests "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${WYNFOLD_TEST_ENVIRONMENT}]==])\n")
            endif()
            if(WYNFOLD_TEST_FIXTURES)
                string(APPEND tests "set_tests_properties([==[${suite}]==] PROPERTIES FIXTURES_REQUIRED [==[${WYNFOLD_TEST_FIXTURES}]==])\n")
            endif()
        endif()
    endforeach()
    file(WRITE "${WYNFOLD_TEST_LISTING}" "${tests}")
endif()
include("${WYNFOLD_TEST_LISTING}")
