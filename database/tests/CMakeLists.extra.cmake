# The database tests open windows (the unit chooser, the set-up pages, the database check). The test display
# has no window manager, and the X11 driver waits two seconds for one whenever a managed window is hidden:
# these windows are unmanaged. The sheets and dialogs run by themselves on the display.
add_on_screen_tests(database database_tests)
set_tests_properties(database PROPERTIES FIXTURES_REQUIRED database_display)

# The plug-in library that the plug-in host's tests load by its full path.
add_library(plugin_fixture SHARED ${CMAKE_SOURCE_DIR}/database/tests/plugin/PluginFixture.cpp)
set_target_properties(plugin_fixture PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/database)
add_dependencies(database_tests plugin_fixture)

# The value table the tests write (3 columns, 2 rows, 2 layers) against a dump made from the layout by
# hand: 8 header bytes, 12 object header bytes, then exactly 148 bytes of data.
add_test(NAME database_value_table_xxd
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/database/tests/xxd_golden.sh ${CMAKE_BINARY_DIR}/database/ValueTable-3x2x2.brx
            ${CMAKE_SOURCE_DIR}/database/tests/golden/ValueTable-3x2x2.xxd 20 168)
set_property(TEST database APPEND PROPERTY FIXTURES_SETUP database_value_table_file)
set_tests_properties(database_value_table_xxd PROPERTIES FIXTURES_REQUIRED database_value_table_file)
