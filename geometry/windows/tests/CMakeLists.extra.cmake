# The drawing view on the test display, by itself (its pictures go to the geometry tests' folder of the
# build).
add_on_screen_tests(geometry_windows geometry_windows_tests)
set_tests_properties(geometry_windows_on_screen PROPERTIES FIXTURES_SETUP geometry_view_pictures)
# A repaint after zooming in and back out again gives the same pixels (and the zoomed picture differs), to
# a reader we did not write.
find_program(COMPARE compare REQUIRED)
set(view_shots ${CMAKE_BINARY_DIR}/geometry)
add_test(NAME geometry_view_repaint_same
    COMMAND ${COMPARE} -metric AE ${view_shots}/drawing_view_before.bmp ${view_shots}/drawing_view_after.bmp null:)
add_test(NAME geometry_view_zoom_differs
    COMMAND ${COMPARE} -metric AE ${view_shots}/drawing_view_before.bmp ${view_shots}/drawing_view_zoomed.bmp null:)
set_tests_properties(geometry_view_repaint_same PROPERTIES PASS_REGULAR_EXPRESSION "^0\n?$"
    FIXTURES_REQUIRED geometry_view_pictures)
set_tests_properties(geometry_view_zoom_differs PROPERTIES PASS_REGULAR_EXPRESSION "^[1-9][0-9]*\n?$"
    FIXTURES_REQUIRED geometry_view_pictures)
