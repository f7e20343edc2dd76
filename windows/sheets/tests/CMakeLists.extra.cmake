# The sheet view tests show their windows, post mouse messages to them and read their pixels: a desktop of
# their own, with the built dictionary.
add_unmanaged_windows(windows_sheets_display windows_sheets_tests)
set_tests_properties(windows_sheets PROPERTIES RESOURCE_GROUPS desktops:1 FIXTURES_REQUIRED windows_sheets_display)
add_dependencies(windows_sheets_tests dictionary)
# Three real clicks by xdotool on the test sheet number its parts in cut order.
add_test(NAME windows_sheets_real_clicks
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/sheets/tests/real-clicks.sh $<TARGET_FILE:windows_sheets_tests> ${WINERUN})
set_tests_properties(windows_sheets_real_clicks PROPERTIES RESOURCE_GROUPS desktops:1
    FIXTURES_REQUIRED windows_sheets_display TIMEOUT 120 FAIL_REGULAR_EXPRESSION "SKIPPED")
# The picture of the test sheet with its marker and cut order labels, read by ImageMagick: the labels' yellow
# and green, the hovered label's red and the part outlines' white are among its colours.
find_program(CONVERT convert REQUIRED)
set_property(TEST windows_sheets APPEND PROPERTY FIXTURES_SETUP windows_sheets_picture)
add_test(NAME windows_sheets_picture_colours
    COMMAND bash -c "${CONVERT} \"$1\" -format %c histogram:info:- | grep -oE '#(FFFF00|00FF00|FF0000|FFFFFF) ' | sort -u | tr -d '\\n'"
        colours ${CMAKE_BINARY_DIR}/windows/sheets/sheet_view_cut_order.bmp)
set_tests_properties(windows_sheets_picture_colours PROPERTIES PASS_REGULAR_EXPRESSION "#00FF00 #FF0000 #FFFF00 #FFFFFF"
    FIXTURES_REQUIRED windows_sheets_picture)
# The nest sheet view's layout after an edit was undone holds the bytes it held before the edit, and after
# the redo the bytes of the edit, compared by cmp outside the program.
set_property(TEST windows_sheets APPEND PROPERTY FIXTURES_SETUP windows_sheets_undo_bytes)
add_test(NAME windows_sheets_undo_bytes
    COMMAND bash -c "cd ${CMAKE_BINARY_DIR}/windows/sheets && cmp undo-before.lay undo-undone.lay && cmp undo-edited.lay undo-redone.lay && ! cmp -s undo-before.lay undo-edited.lay && echo same")
set_tests_properties(windows_sheets_undo_bytes PROPERTIES PASS_REGULAR_EXPRESSION "same"
    FIXTURES_REQUIRED windows_sheets_undo_bytes)
# A real drag by xdotool moves a part of the nest sheet view in an MDI child, and Ctrl+Z puts it back.
add_test(NAME windows_sheets_real_drag
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/sheets/tests/real-drag.sh $<TARGET_FILE:windows_sheets_tests> ${WINERUN})
set_tests_properties(windows_sheets_real_drag PROPERTIES RESOURCE_GROUPS desktops:1
    FIXTURES_REQUIRED windows_sheets_display TIMEOUT 120 FAIL_REGULAR_EXPRESSION "SKIPPED")
# A real drag by xdotool with the lead tool moves a lead along its island, where the cut then starts.
add_test(NAME windows_sheets_real_lead
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/sheets/tests/real-lead.sh $<TARGET_FILE:windows_sheets_tests> ${WINERUN})
set_tests_properties(windows_sheets_real_lead PROPERTIES RESOURCE_GROUPS desktops:1
    FIXTURES_REQUIRED windows_sheets_display TIMEOUT 120 FAIL_REGULAR_EXPRESSION "SKIPPED")
# A real right-click by xdotool on a part opens its repeat settings from the item menu, and the count typed
# there gives the placement its copies.
add_test(NAME windows_sheets_real_repeat
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/sheets/tests/real-repeat.sh $<TARGET_FILE:windows_sheets_tests> ${WINERUN})
set_tests_properties(windows_sheets_real_repeat PROPERTIES RESOURCE_GROUPS desktops:1
    FIXTURES_REQUIRED windows_sheets_display TIMEOUT 120 FAIL_REGULAR_EXPRESSION "SKIPPED")
# The NC program window reads its programs back through zovizpost; the sheets window writes through recpost.
add_dependencies(windows_sheets_tests zovizpost recpost)
# The test sheet's cuts after start, lead and chain edits, written as DXF and audited by ezdxf.
set_property(TEST windows_sheets APPEND PROPERTY FIXTURES_SETUP windows_sheets_cut_dxf)
add_test(NAME windows_sheets_cut_dxf
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/windows/sheets/tests/check_cut_dxf.py
        ${CMAKE_BINARY_DIR}/windows/sheets/cut-dxf/sheet.dxf)
set_tests_properties(windows_sheets_cut_dxf PROPERTIES FIXTURES_REQUIRED windows_sheets_cut_dxf
    PASS_REGULAR_EXPRESSION "audited")
# The remnant window's edits as shapely measures them: the outline and region areas after each step.
set_property(TEST windows_sheets APPEND PROPERTY FIXTURES_SETUP windows_sheets_remnant_edits)
add_test(NAME windows_sheets_remnant_areas
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/windows/sheets/tests/remnant-areas.py
        ${CMAKE_BINARY_DIR}/windows/sheets/remnant-edits.txt)
set_tests_properties(windows_sheets_remnant_areas PROPERTIES PASS_REGULAR_EXPRESSION " 0 wrong"
    FIXTURES_REQUIRED windows_sheets_remnant_edits)
