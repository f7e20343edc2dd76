# The older notch and connector files are built on the host by a generator of their own (Python's struct,
# exact sizes), before the component tests read them under Wine.
add_test(NAME tables_components_inf_fixtures
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/components/tests/make_component_inf.py
            ${CMAKE_BINARY_DIR}/tables/components/inf)
set_tests_properties(tables_components_inf_fixtures PROPERTIES FIXTURES_SETUP components_inf)
set_tests_properties(tables_components PROPERTIES FIXTURES_REQUIRED components_inf)

# The golden files built by hand from the layouts and the files the tables write after reading them: the
# component tests leave both behind, cmp compares them byte for byte.
add_test(NAME tables_components_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh
            ${CMAKE_BINARY_DIR}/tables/components/golden 6)
set_property(TEST tables_components APPEND PROPERTY FIXTURES_SETUP components_golden)
set_tests_properties(tables_components_golden_cmp PROPERTIES FIXTURES_REQUIRED components_golden)

# The splitter pickers and the stress loading editor on the test display, by themselves.
add_on_screen_tests(tables_components tables_components_tests)
