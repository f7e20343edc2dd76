# The older material files are built on the host by a generator of their own (Python's struct, exact
# sizes), before the material tests read them under Wine.
set(MATERIAL_INF_FOLDER ${CMAKE_BINARY_DIR}/tables/materials/inf)
add_test(NAME tables_materials_inf_fixtures
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/materials/tests/make_material_inf.py ${MATERIAL_INF_FOLDER})
set_tests_properties(tables_materials_inf_fixtures PROPERTIES FIXTURES_SETUP materials_inf)
set_tests_properties(tables_materials PROPERTIES FIXTURES_REQUIRED materials_inf)

# The golden files built by hand from the layout and the files the table writes after reading them: the
# material tests leave both behind, cmp compares them byte for byte.
set(MATERIAL_GOLDEN_FOLDER ${CMAKE_BINARY_DIR}/tables/materials/golden)
add_test(NAME tables_materials_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${MATERIAL_GOLDEN_FOLDER} 4)
set_property(TEST tables_materials APPEND PROPERTY FIXTURES_SETUP materials_golden)
set_tests_properties(tables_materials_golden_cmp PROPERTIES FIXTURES_REQUIRED materials_golden)

# The pickers' tests open windows: they run by themselves on the display, their windows unmanaged.
add_on_screen_tests(tables_materials tables_materials_tests)
