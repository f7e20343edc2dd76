# The test display has no window manager, and the X11 driver waits two seconds for one whenever a managed
# window is hidden (the start-up's splash and main window are). The frame tests' windows are unmanaged (a
# Wine setting for this one program). The start-up tests copy the built dictionary and the files of a new
# installation into their fixture installations.
if(TEST frame)
    add_unmanaged_windows(frame_display frame_tests)
    set_tests_properties(frame PROPERTIES FIXTURES_REQUIRED frame_display)
endif()
if(TARGET frame_tests)
    add_dependencies(frame_tests dictionary new_installation)
    # The table of item file readers runs the harness's read-back beside the frame's own readers.
    add_dependencies(frame_tests itemrun)
endif()
# The real printer path: the frame's test program prints to the CUPS queue on the PDF backend and the PDFs
# are read back with poppler (skipped, and said so, where CUPS cannot be set up).
add_test(NAME print_queue
    COMMAND bash ${CMAKE_SOURCE_DIR}/frame/tests/print_queue_check.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
# Prints into a CUPS queue and folder of its own (tools/printer.sh), beside the other printing tests.
set_tests_properties(print_queue PROPERTIES RESOURCE_GROUPS desktops:1 SKIP_RETURN_CODE 77 TIMEOUT 300)
# The frame's NC output tests write sheets through recpost; the actions that open windows (the AutoNest
# window, the NC options sheet) run by themselves on the display.
if(TARGET frame_tests)
    add_dependencies(frame_tests recpost)
    # The decoiler output action runs through recdecoiler.
    add_dependencies(frame_tests recdecoiler)
    add_on_screen_tests(frame frame_tests)
endif()
# The road's first sheet as the frame's tests left it in the build folder (the installation's taper and
# straight nested and written for its zoviz machine), read by the outside readers: the line grammar,
# gcode-parser and gcode-toolpath with the tally's cut length, and the replayed cutting moves against the
# contours as they were cut (shapely), within the resolution step plus the chords' 0.0001 and, where a
# curve is cut with a kerf side, the most its 1 mm stub strays from it (the limit the test wrote).
if(TEST frame)
    set_property(TEST frame APPEND PROPERTY FIXTURES_SETUP frame_outputs)
    set(ROAD_SHEET ${CMAKE_BINARY_DIR}/frame/road-sheet)
    add_test(NAME frame_road_sheet_grammar
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/plugins/zovizpost/tests/word-address-grammar.py ${ROAD_SHEET}.B3)
    add_test(NAME frame_road_sheet_outside_readers
        COMMAND bash -c "node ${CMAKE_SOURCE_DIR}/tools/ncreaders/check-program.js --within 3000 1500 ${ROAD_SHEET}.B3 $(cat ${ROAD_SHEET}.length) ${ROAD_SHEET}.segments || exit $?; /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_contours.py ${ROAD_SHEET}.segments ${ROAD_SHEET}.contours $(cat ${ROAD_SHEET}.limit)")
    set_tests_properties(frame_road_sheet_grammar frame_road_sheet_outside_readers PROPERTIES
        FIXTURES_REQUIRED frame_outputs)
    set_tests_properties(frame_road_sheet_outside_readers PROPERTIES SKIP_RETURN_CODE 77)
endif()
# The item file's picture and the parts' DXF drawing the item action tests left in the build folder, read
# by Pillow and ezdxf: a 64 x 64 picture; a drawing that passes ezdxf's audit with one closed contour per
# island of the part.
if(TEST frame)
    add_test(NAME frame_item_files_outside
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/frame/tests/check_item_files.py ${CMAKE_BINARY_DIR}/frame/item-files)
    set_tests_properties(frame_item_files_outside PROPERTIES FIXTURES_REQUIRED frame_outputs)
endif()
# The mail to support hands its archive to our mapi32.dll double (never installed) beside the frame tests,
# reached through WINEDLLOVERRIDES=mapi32=n; the archive the support mail tests leave in the build folder
# passes unzip's own test, and its listing holds the stored names without their roots.
if(TARGET frame_tests AND TARGET mapi32_double)
    add_custom_command(TARGET frame_tests POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:mapi32_double> ${CMAKE_BINARY_DIR}/frame/mapi32.dll)
    add_dependencies(frame_tests mapi32_double)
endif()
if(TEST frame)
    set_property(TEST frame APPEND PROPERTY ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml=\\;mapi32=n")
    add_test(NAME frame_support_archive_unzip COMMAND unzip -t ${CMAKE_BINARY_DIR}/frame/support-mail/support.zip)
    add_test(NAME frame_support_archive_names
        COMMAND bash -c "zipinfo -1 '${CMAKE_BINARY_DIR}/frame/support-mail/support.zip' | grep -xE '.*/(prog/BRX[.]INI|db/M1[.]mch/MACHINE[.]BRX|cnc/S1[.]NC|Tower[.]BXJ)' | wc -l | grep -qx 4 && ! zipinfo -1 '${CMAKE_BINARY_DIR}/frame/support-mail/support.zip' | grep -E '^/|^[A-Za-z]:|(^|/)[.][.]/'")
    set_tests_properties(frame_support_archive_unzip frame_support_archive_names PROPERTIES
        FIXTURES_REQUIRED frame_outputs)
endif()
