# The print set-up files the tests wrote, read by Python's own INI reader; the drawn field cells turned
# into a PNG to look at.
add_test(NAME reports_print_setup_configparser
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/reports/tests/check_print_setup.py ${CMAKE_BINARY_DIR}/reports)
set_property(TEST reports APPEND PROPERTY FIXTURES_SETUP reports_outputs)
set_tests_properties(reports_print_setup_configparser PROPERTIES FIXTURES_REQUIRED reports_outputs)
# The picture fields' drawings compared with their goldens by ImageMagick.
add_test(NAME reports_pictures_compare
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/reports/tests/check_pictures.sh ${CMAKE_SOURCE_DIR}/reports/tests/goldens
            ${CMAKE_BINARY_DIR}/reports)
set_tests_properties(reports_pictures_compare PROPERTIES FIXTURES_REQUIRED reports_outputs)

# The element property pages on the test display, by themselves.
add_on_screen_tests(reports reports_tests)
# The column pages' host: a form with the template editor's tab control.
target_sources(reports_tests PRIVATE ${CMAKE_SOURCE_DIR}/reports/tests/ColumnPagesHost.rc)
