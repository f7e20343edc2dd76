# The bend's first record brought up to date by the class and its golden bytes built by hand from the
# layouts: the tests leave both behind, cmp compares them byte for byte.
add_test(NAME items_further_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/items/further/golden 1)
set_property(TEST items_further APPEND PROPERTY FIXTURES_SETUP items_further_golden)
set_tests_properties(items_further_golden_cmp PROPERTIES FIXTURES_REQUIRED items_further_golden)
