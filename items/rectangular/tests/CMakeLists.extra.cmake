# The pieces the class tests develop are dumped to a file of their own and measured by shapely: every ring
# closed and valid, outlines clockwise.
target_compile_definitions(items_rectangular_tests PRIVATE OUTLINE_DUMP_FILE="/items/rectangular/drawn_outlines.txt")
set_property(TEST items_rectangular APPEND PROPERTY FIXTURES_SETUP items_rectangular_outputs)
add_test(NAME items_rectangular_shapely_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_drawn_outlines.py
            ${CMAKE_BINARY_DIR}/items/rectangular/drawn_outlines.txt)
set_tests_properties(items_rectangular_shapely_outlines PROPERTIES FIXTURES_REQUIRED items_rectangular_outputs)
# The rectangular classes' records brought up to date from their older parameter sets and the current
# records built by hand from the layouts: the tests leave both behind, cmp compares them byte for byte.
add_test(NAME items_rectangular_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/items/rectangular/golden 8)
set_property(TEST items_rectangular APPEND PROPERTY FIXTURES_SETUP items_rectangular_golden)
set_tests_properties(items_rectangular_golden_cmp PROPERTIES FIXTURES_REQUIRED items_rectangular_golden)
# The transition's warning box on the test display, by itself.
add_on_screen_tests(items_rectangular items_rectangular_tests)
