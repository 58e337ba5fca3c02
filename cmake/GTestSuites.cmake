# ht_discover_tests(TARGET [ENVIRONMENT vars...] [COST n]): registers the GoogleTest cases of TARGET with
# CTest, as gtest_discover_tests does (the list is read from the program after each build), in one of two
# ways chosen when ctest runs:
#   - by default, each test case in its own process (CTest name Suite.Case), for `ctest -R`;
#   - with HT_TESTS_BY_SUITE=1 in the environment (scripts/test sets it), each suite in one process
#     (CTest name Suite.*). Every case still runs, with the same checks, but the cost of starting a
#     sanitizer-built program, a good part of a short case's time, is paid once per suite.
# COST: CTest's estimate of a test's run time, for a program of long tests (a parallel ctest starts those
# first, so they do not run on alone at the end).
set(HT_GTEST_ADD_TESTS ${CMAKE_CURRENT_LIST_DIR}/GTestAddTests.cmake)

function(ht_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COST" "ENVIRONMENT")
    set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    add_custom_command(TARGET ${target} POST_BUILD BYPRODUCTS ${tests_file}
        COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${target}> -DTESTS_FILE=${tests_file}
                "-DTEST_ENVIRONMENT=${arg_ENVIRONMENT}" -DTEST_COST=${arg_COST}
                -DTEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
                -P ${HT_GTEST_ADD_TESTS}
        VERBATIM)
    file(WRITE ${include_file}
         "if(EXISTS \"${tests_file}\")\n"
         "    include(\"${tests_file}\")\n"
         "else()\n"
         "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
