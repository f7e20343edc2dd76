# The survey dialog opens a window: its test runs by itself on the display.
add_on_screen_tests(costing_estimating costing_estimating_tests)
