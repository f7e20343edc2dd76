# The test files keep their small file helpers each: outside the unity files.
file(GLOB layouts_windows_test_sources ${CMAKE_SOURCE_DIR}/layouts/windows/tests/*.cpp)
set_source_files_properties(${layouts_windows_test_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The layout dialogs on the test display.
add_on_screen_tests(layouts_windows layouts_windows_tests)

# The print set-up the nest report sheet wrote on OK, read back by python's configparser and compared with
# the golden entries.
add_test(NAME layouts_windows_print_setup
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/layouts/windows/tests/check_print_setup.py
        ${CMAKE_BINARY_DIR}/layouts/windows/nest-report/PRINT96.INI ${CMAKE_SOURCE_DIR}/layouts/windows/tests/nest-report.golden)
set_property(TEST layouts_windows_on_screen APPEND PROPERTY FIXTURES_SETUP layouts_windows_print_setup)
set_tests_properties(layouts_windows_print_setup PROPERTIES FIXTURES_REQUIRED layouts_windows_print_setup)
