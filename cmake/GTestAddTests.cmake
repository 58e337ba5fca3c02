# Run after a test program is built (see GTestSuites.cmake): lists its cases and writes the CTest file
# that registers them, case by case or, with HT_TESTS_BY_SUITE=1 when ctest runs, suite by suite.
# In: TEST_EXECUTABLE, TESTS_FILE, TEST_ENVIRONMENT (a list), TEST_COST (may be empty), TEST_WORKING_DIR.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests WORKING_DIRECTORY ${TEST_WORKING_DIR}
                TIMEOUT 60 RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    file(REMOVE ${TESTS_FILE})
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suite)
set(suites)
set(cases)
foreach(line ${lines})
    # A parameter's value follows the name as a comment: "  Name/0  # GetParam() = 4".
    string(REGEX REPLACE " +#.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite ${CMAKE_MATCH_1})
        list(APPEND suites ${suite})
    elseif(line MATCHES "^  (.+)$" AND suite)
        set(case ${CMAKE_MATCH_1})
        if(NOT case MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
            list(APPEND cases "${suite}.${case}")
        endif()
    endif()
endforeach()
if(NOT cases)
    file(REMOVE ${TESTS_FILE})
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test cases")
endif()

# Bracket arguments keep names, paths and values as they are.
macro(quoted var)
    set(${var} "[==[${ARGN}]==]")
endmacro()
quoted(exe ${TEST_EXECUTABLE})
set(common "WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]")
if(TEST_ENVIRONMENT)
    string(APPEND common " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]")  # one value: the list
endif()
if(TEST_COST)
    string(APPEND common " COST ${TEST_COST}")
endif()

# Suite.* runs the suite's cases, never a DISABLED_ one, as each case's own filter does.
set(body "if(\"\$ENV{HT_TESTS_BY_SUITE}\" STREQUAL \"1\")\n")
foreach(suite ${suites})
    quoted(name ${suite}.*)
    quoted(filter --gtest_filter=${suite}.*)
    string(APPEND body "  add_test(${name} ${exe} ${filter})\n"
                       "  set_tests_properties(${name} PROPERTIES ${common})\n")
endforeach()
string(APPEND body "else()\n")
foreach(case ${cases})
    quoted(name ${case})
    quoted(filter --gtest_filter=${case})
    string(APPEND body "  add_test(${name} ${exe} ${filter})\n"
                       "  set_tests_properties(${name} PROPERTIES ${common}"
                       " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
endforeach()
string(APPEND body "endif()\n")
file(WRITE ${TESTS_FILE} "${body}")
