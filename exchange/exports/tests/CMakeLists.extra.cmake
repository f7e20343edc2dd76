# The export window on a test desktop of its own.
add_on_screen_tests(exchange_exports exchange_exports_tests)
# The export tests read the texts a run shows from the built dictionary.
if(TARGET exchange_exports_tests)
    add_dependencies(exchange_exports_tests dictionary)
endif()
# What the runs wrote, read by csv, xmllint, ezdxf and awk.
add_test(NAME exchange_exports_outside
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/exchange/exports/tests/check_exports.py
            ${CMAKE_BINARY_DIR}/exchange/exports/out)
set_property(TEST exchange_exports APPEND PROPERTY FIXTURES_SETUP exchange_exports_files)
set_tests_properties(exchange_exports_outside PROPERTIES FIXTURES_REQUIRED exchange_exports_files)
