# The clash warning opens a window: its test runs by itself on the display.
add_on_screen_tests(costing_imports costing_imports_tests)
