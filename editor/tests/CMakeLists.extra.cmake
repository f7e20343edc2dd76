# The editor's window tests take the display for themselves; the drag frame drawn twice leaves the canvas's
# pixels as they were (and differs while it shows), to a reader we did not write.
add_on_screen_tests(editor editor_tests)
set_tests_properties(editor_on_screen PROPERTIES FIXTURES_SETUP editor_drag_pictures)
find_program(COMPARE compare REQUIRED)
set(editor_shots ${CMAKE_BINARY_DIR}/editor)
add_test(NAME editor_drag_frame_erased
    COMMAND ${COMPARE} -metric AE ${editor_shots}/drag_before.bmp ${editor_shots}/drag_after.bmp null:)
add_test(NAME editor_drag_frame_shown
    COMMAND ${COMPARE} -metric AE ${editor_shots}/drag_before.bmp ${editor_shots}/drag_during.bmp null:)
set_tests_properties(editor_drag_frame_erased PROPERTIES PASS_REGULAR_EXPRESSION "^0\n?$"
    FIXTURES_REQUIRED editor_drag_pictures)
set_tests_properties(editor_drag_frame_shown PROPERTIES PASS_REGULAR_EXPRESSION "^[1-9][0-9]*\n?$"
    FIXTURES_REQUIRED editor_drag_pictures)
# The drawn outlines, measured by shapely.
add_test(NAME editor_drawn_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_drawn_outlines.py ${editor_shots}/drawn_outlines.txt)
set_tests_properties(editor_drawn_outlines PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
# The outlines the editing commands left, measured by shapely.
add_test(NAME editor_edited_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_edited_outlines.py ${editor_shots}/edited_outlines)
set_tests_properties(editor_edited_outlines PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
# The dragged outline drawn back where it started leaves the pixels the drag found, and differs while away.
add_test(NAME editor_move_drag_erased
    COMMAND ${COMPARE} -metric AE ${editor_shots}/move_drag_found.bmp ${editor_shots}/move_drag_returned.bmp null:)
add_test(NAME editor_move_drag_shown
    COMMAND ${COMPARE} -metric AE ${editor_shots}/move_drag_found.bmp ${editor_shots}/move_drag_during.bmp null:)
set_tests_properties(editor_move_drag_erased PROPERTIES PASS_REGULAR_EXPRESSION "^0\n?$"
    FIXTURES_REQUIRED editor_drag_pictures)
set_tests_properties(editor_move_drag_shown PROPERTIES PASS_REGULAR_EXPRESSION "^[1-9][0-9]*\n?$"
    FIXTURES_REQUIRED editor_drag_pictures)
