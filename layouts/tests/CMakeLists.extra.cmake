# The printer settings page on the test display, by itself.
add_on_screen_tests(layouts layouts_tests)
