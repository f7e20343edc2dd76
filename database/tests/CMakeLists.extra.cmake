# The database tests open windows (the unit chooser, the set-up pages, the database check). The test display
# has no window manager, and the X11 driver waits two seconds for one whenever a managed window is hidden:
# these windows are unmanaged. The sheets and dialogs run by themselves on the display.
add_on_screen_tests(database database_tests)
set_tests_properties(database PROPERTIES FIXTURES_REQUIRED database_display)

# The plug-in library that the plug-in host's tests load by its full path.
add_library(plugin_fixture SHARED ${CMAKE_SOURCE_DIR}/database/tests/plugin/PluginFixture.cpp)
set_target_properties(plugin_fixture PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/database)
add_dependencies(database_tests plugin_fixture)
