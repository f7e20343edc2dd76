# The editor's window tests take the display for themselves; the drag frame drawn twice leaves the canvas's
# pixels as they were (and differs while it shows), to a reader we did not write.
add_on_screen_tests(editor editor_tests)
# The glyph outlines GDI gave for DejaVu Sans, against fontTools' own reading of the face.
add_test(NAME editor_glyph_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_glyph_outlines.py ${CMAKE_BINARY_DIR}/editor/glyphs)
set_property(TEST editor APPEND PROPERTY FIXTURES_SETUP editor_glyphs)
set_tests_properties(editor_glyph_outlines PROPERTIES FIXTURES_REQUIRED editor_glyphs)
add_test(NAME editor_text_islands
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_text_islands.py ${CMAKE_BINARY_DIR}/editor/glyphs/AB.islands)
set_tests_properties(editor_text_islands PROPERTIES FIXTURES_REQUIRED editor_glyphs)
set_tests_properties(editor_on_screen PROPERTIES FIXTURES_SETUP editor_drag_pictures)
# The islands the text dialog's OK handed over.
add_test(NAME editor_dialog_text_islands
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_text_islands.py
            ${CMAKE_BINARY_DIR}/editor/glyphs/AB.dialog.islands)
set_tests_properties(editor_dialog_text_islands PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
find_program(COMPARE compare REQUIRED)
set(editor_shots ${CMAKE_BINARY_DIR}/editor)
# A picture the inverted drawing left as it was (identical: 0 pixels differ), or changed while it shows.
function(add_editor_picture_test name first second same)
    add_test(NAME ${name} COMMAND ${COMPARE} -metric AE ${editor_shots}/${first}.bmp ${editor_shots}/${second}.bmp null:)
    if(same)
        set(expected "^0\n?$")
    else()
        set(expected "^[1-9][0-9]*\n?$")
    endif()
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}" FIXTURES_REQUIRED editor_drag_pictures)
endfunction()
add_editor_picture_test(editor_drag_frame_erased drag_before drag_after TRUE)
add_editor_picture_test(editor_drag_frame_shown drag_before drag_during FALSE)
# The drawn outlines, measured by shapely.
add_test(NAME editor_drawn_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_drawn_outlines.py ${editor_shots}/drawn_outlines)
set_tests_properties(editor_drawn_outlines PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
# The outlines the editing commands left, measured by shapely.
add_test(NAME editor_edited_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_edited_outlines.py ${editor_shots}/edited_outlines)
set_tests_properties(editor_edited_outlines PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
# The dragged outline drawn back where it started leaves the pixels the drag found, and differs while away.
add_editor_picture_test(editor_move_drag_erased move_drag_found move_drag_returned TRUE)
add_editor_picture_test(editor_move_drag_shown move_drag_found move_drag_during FALSE)
# A rectangle drawn with real X input (xdotool) from the draw bar's button to the OK button.
add_test(NAME editor_real_mouse_drawing
    COMMAND bash ${CMAKE_SOURCE_DIR}/editor/tests/real-mouse.sh $<TARGET_FILE:editor_tests> ${editor_shots}
            ${WINERUN})
set_tests_properties(editor_real_mouse_drawing PROPERTIES RESOURCE_GROUPS desktops:1 TIMEOUT 180
    FAIL_REGULAR_EXPRESSION "SKIPPED")
# The block of copies "common" laid out, measured by shapely.
add_test(NAME editor_common_block
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_common_block.py ${editor_shots}/common_block.txt)
set_tests_properties(editor_common_block PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
# The pieces the slice tests cut, judged by shapely.
add_test(NAME editor_slices
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_slices.py ${editor_shots}/slices)
set_property(TEST editor APPEND PROPERTY FIXTURES_SETUP editor_slices)
set_tests_properties(editor_slices PROPERTIES FIXTURES_REQUIRED editor_slices)
# The DXF file the export wrote, read and audited by ezdxf.
add_test(NAME editor_dxf_export
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/editor/tests/check_dxf_export.py ${editor_shots}/dxf_export/plate.DXF)
set_tests_properties(editor_dxf_export PROPERTIES FIXTURES_REQUIRED editor_drag_pictures)
