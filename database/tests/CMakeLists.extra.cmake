# The unit chooser's tests open windows. The test display has no window manager, and the X11 driver waits
# two seconds for one whenever a managed window is hidden: these windows are unmanaged.
add_test(NAME database_unmanaged_windows
    COMMAND ${WINERUN} reg add "HKCU\\Software\\Wine\\AppDefaults\\database_tests.exe\\X11 Driver" /v Managed /d N /f)
set_tests_properties(database_unmanaged_windows PROPERTIES FIXTURES_SETUP database_display)
set_tests_properties(database PROPERTIES FIXTURES_REQUIRED database_display)

# The plug-in library that the plug-in host's tests load by its full path.
add_library(plugin_fixture SHARED ${CMAKE_SOURCE_DIR}/database/tests/plugin/PluginFixture.cpp)
set_target_properties(plugin_fixture PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/database)
add_dependencies(database_tests plugin_fixture)
