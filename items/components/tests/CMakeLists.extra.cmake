# The developed pieces the component tests build are dumped to a file of their own and measured by shapely:
# every ring closed and valid, outlines clockwise, the areas the tests expect.
target_compile_definitions(items_components_tests PRIVATE OUTLINE_DUMP_FILE="/items/components/drawn_outlines.txt")
set_property(TEST items_components APPEND PROPERTY FIXTURES_SETUP items_components_outputs)
add_test(NAME items_components_shapely_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_drawn_outlines.py
            ${CMAKE_BINARY_DIR}/items/components/drawn_outlines.txt)
set_tests_properties(items_components_shapely_outlines PROPERTIES FIXTURES_REQUIRED items_components_outputs)
