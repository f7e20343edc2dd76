# The cost breakdown dialog opens a window: its test runs by itself on the display.
add_on_screen_tests(costing costing_tests)

# Service.BRX built from its layout by a script of its own; the test reads it and writes it back.
add_test(NAME costing_service_golden
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/costing/tests/make_service_brx.py
            ${CMAKE_SOURCE_DIR}/foundation/dictionary ${CMAKE_BINARY_DIR}/costing/service)
set_tests_properties(costing_service_golden PROPERTIES FIXTURES_SETUP costing_service_file)
set_tests_properties(costing PROPERTIES FIXTURES_REQUIRED costing_service_file)
