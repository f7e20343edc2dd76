# The database tests open windows (the unit chooser, the set-up pages, the database check). The test display
# has no window manager, and the X11 driver waits two seconds for one whenever a managed window is hidden:
# these windows are unmanaged. The sheets and dialogs run by themselves on the display.
add_on_screen_tests(database database_tests)
set_tests_properties(database PROPERTIES FIXTURES_REQUIRED database_display)
