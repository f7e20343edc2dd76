# The branch folder's records brought up to date by their classes and their golden bytes built by hand from
# the layouts: the tests leave both behind, cmp compares them byte for byte.
add_test(NAME items_branches_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/items/branches/golden 1)
set_property(TEST items_branches APPEND PROPERTY FIXTURES_SETUP items_branches_golden)
set_tests_properties(items_branches_golden_cmp PROPERTIES FIXTURES_REQUIRED items_branches_golden)
# The chooser of the main with branches added on demand on the test display, by itself.
add_on_screen_tests(items_branches items_branches_tests)
