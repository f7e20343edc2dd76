# The option chooser dialog on the test display, by itself.
add_on_screen_tests(items_model_windows items_model_windows_tests)
