# The older diameter file is built on the host by a generator of its own (Python's struct, exact sizes)
# before the table tests convert it under Wine.
add_test(NAME tables_further_inf_fixtures
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/further/tests/make_diameter_inf.py
            ${CMAKE_BINARY_DIR}/tables/further/inf)
set_tests_properties(tables_further_inf_fixtures PROPERTIES FIXTURES_SETUP further_inf)
# The same for the specifications that the older material file carries.
add_test(NAME tables_further_spec_inf_fixtures
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/further/tests/make_spec_inf.py
            ${CMAKE_BINARY_DIR}/tables/further/inf)
set_tests_properties(tables_further_spec_inf_fixtures PROPERTIES FIXTURES_SETUP further_inf)
set_tests_properties(tables_further PROPERTIES FIXTURES_REQUIRED further_inf)

# Diameter.BRX, SUPPORT.BRX, Airturn.BRX, DAMPER.BRX and Specs.BRX built by hand from their layouts and the
# files the tables wrote after reading them: cmp compares them byte for byte.
add_test(NAME tables_further_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/tables/further/golden 7)
set_property(TEST tables_further APPEND PROPERTY FIXTURES_SETUP further_golden)
set_tests_properties(tables_further_golden_cmp PROPERTIES FIXTURES_REQUIRED further_golden)
add_on_screen_tests(tables_further tables_further_tests)

# The stiffener file before the page opened and after a new record was cancelled and OK saved the table,
# left behind by the on-screen test: cmp compares them byte for byte.
add_test(NAME tables_further_stiffener_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/tables/further/stiffener-cmp/before.BRX
                ${CMAKE_BINARY_DIR}/tables/further/stiffener-cmp/after.BRX)
set_property(TEST tables_further_on_screen APPEND PROPERTY FIXTURES_SETUP further_stiffener_cmp)
set_tests_properties(tables_further_stiffener_cmp PROPERTIES FIXTURES_REQUIRED further_stiffener_cmp)

# The specification file the table wrote, read by a reader of its own from the layout alone.
add_test(NAME tables_further_specs_reader
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/further/tests/read_specs_brx.py
            ${CMAKE_BINARY_DIR}/tables/further/golden/Specs.rewritten)
set_tests_properties(tables_further_specs_reader PROPERTIES FIXTURES_REQUIRED further_golden)
