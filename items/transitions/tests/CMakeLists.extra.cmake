# The shaped-end body's, the conical tap's and the cone-ended body's first records brought up to date by
# the class and their golden bytes built by hand from the layouts: the tests leave both behind, cmp
# compares them byte for byte.
add_test(NAME items_transitions_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/items/transitions/golden 4)
set_property(TEST items_transitions APPEND PROPERTY FIXTURES_SETUP items_transitions_golden)
set_tests_properties(items_transitions_golden_cmp PROPERTIES FIXTURES_REQUIRED items_transitions_golden)
