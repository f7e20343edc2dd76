# The round folder's records brought up to date by their classes and their golden bytes built by hand from
# the layouts: the tests leave both behind, cmp compares them byte for byte.
add_test(NAME items_round_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/items/round/golden 8)
set_property(TEST items_round APPEND PROPERTY FIXTURES_SETUP items_round_golden)
set_tests_properties(items_round_golden_cmp PROPERTIES FIXTURES_REQUIRED items_round_golden)

# The option chooser of the body with a list of openings on the test display, by itself.
add_on_screen_tests(items_round items_round_tests)
