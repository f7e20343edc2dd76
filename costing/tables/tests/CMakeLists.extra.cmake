# The older notes files are built on the host with Python's struct before the tests read them under Wine.
set(NOTE_INF_FOLDER ${CMAKE_BINARY_DIR}/costing/tables/inf)
add_test(NAME costing_tables_note_fixtures
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/costing/tables/tests/make_note_inf.py ${NOTE_INF_FOLDER})
set_tests_properties(costing_tables_note_fixtures PROPERTIES FIXTURES_SETUP costing_tables_inf)
set_tests_properties(costing_tables PROPERTIES FIXTURES_REQUIRED costing_tables_inf)
# The editors' tests open windows: they run by themselves on the display, their windows unmanaged.
add_on_screen_tests(costing_tables costing_tables_tests)
set_tests_properties(costing_tables_on_screen PROPERTIES FIXTURES_REQUIRED "costing_tables_display;costing_tables_inf")
