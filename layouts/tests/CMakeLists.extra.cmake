# The printer settings page on the test display, by itself.
add_on_screen_tests(layouts layouts_tests)

# The further tables' printouts, printed by the on-screen tests into the test printer's files, read back by
# ghostscript and poppler.
add_test(NAME layouts_printed_further
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/layouts/tests/check_printed_further.sh ${CMAKE_BINARY_DIR}/layouts/printed-further)
set_property(TEST layouts_on_screen APPEND PROPERTY FIXTURES_SETUP layouts_printed_further)
set_tests_properties(layouts_printed_further PROPERTIES FIXTURES_REQUIRED layouts_printed_further)

# A machine's set-up report, printed by the on-screen tests into the test printer's file, read back by
# ghostscript and poppler and compared with the golden text.
add_test(NAME layouts_machine_report
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/layouts/tests/check_machine_report.sh ${CMAKE_BINARY_DIR}/layouts/machine-report
        ${CMAKE_SOURCE_DIR}/layouts/tests/machine-report.golden)
set_property(TEST layouts_on_screen APPEND PROPERTY FIXTURES_SETUP layouts_machine_report)
set_tests_properties(layouts_machine_report PROPERTIES FIXTURES_REQUIRED layouts_machine_report)

# The item report the template editor printed after its columns were edited, read back by ghostscript and
# poppler.
add_test(NAME layouts_template_editor_print
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/layouts/tests/check_template_print.sh ${CMAKE_BINARY_DIR}/layouts/template-editor)
set_property(TEST layouts_on_screen APPEND PROPERTY FIXTURES_SETUP layouts_template_editor_print)
set_tests_properties(layouts_template_editor_print PROPERTIES FIXTURES_REQUIRED layouts_template_editor_print)

# The worksheet templates and label stock the stored-form tests read, built again byte by byte by
# make_templates.py and compared with the files kept beside the tests.
add_test(NAME layouts_template_goldens
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/layouts/tests/check_template_goldens.sh ${CMAKE_SOURCE_DIR}
        ${CMAKE_BINARY_DIR}/layouts/template-goldens)

# The part group picture of a part report's rows, compared with its golden by ImageMagick.
set_property(TEST layouts APPEND PROPERTY FIXTURES_SETUP layouts_pictures)
add_test(NAME layouts_pictures_compare
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/reports/tests/check_pictures.sh ${CMAKE_SOURCE_DIR}/layouts/tests/goldens
            ${CMAKE_BINARY_DIR}/layouts)
set_tests_properties(layouts_pictures_compare PROPERTIES FIXTURES_REQUIRED layouts_pictures)
