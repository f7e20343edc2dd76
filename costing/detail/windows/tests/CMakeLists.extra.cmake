# The dialogs' tests open windows: they run by themselves on the display, their windows unmanaged.
add_on_screen_tests(costing_detail_windows costing_detail_windows_tests)
