# The test display has no window manager, and the X11 driver waits two seconds for one whenever a managed
# window is hidden. The controls tests' windows are unmanaged (a Wine setting for this one program).
if(TEST controls)
    add_unmanaged_windows(controls_display controls_tests)
    # Nearly every controls test drives windows with real keys and clicks: they take the display for
    # themselves, or another program's keys land in their lists.
    set_tests_properties(controls PROPERTIES FIXTURES_REQUIRED controls_display RESOURCE_GROUPS desktops:1)
endif()

# The dialog templates that only the controls tests use.
if(TARGET controls_tests)
    target_sources(controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/controls/tests/TestDialogs.rc)
endif()

# The split bar's tracking rectangle is drawn inverted, so drawing it twice must leave the screen as it was:
# the window's pixels before a drag and after it (a drag that ends where it began) are the same to a
# reader we did not write, and differ while the rectangle shows.
if(TEST controls)
    find_program(COMPARE compare REQUIRED)
    set(split_shots ${CMAKE_BINARY_DIR}/controls)
    add_test(NAME controls_split_bar_erased
        COMMAND ${COMPARE} -metric AE ${split_shots}/split_before.bmp ${split_shots}/split_after.bmp null:)
    add_test(NAME controls_split_bar_shown
        COMMAND ${COMPARE} -metric AE ${split_shots}/split_before.bmp ${split_shots}/split_during.bmp null:)
    set_tests_properties(controls_split_bar_erased PROPERTIES PASS_REGULAR_EXPRESSION "^0\n?$"
        FIXTURES_REQUIRED controls_split)
    set_tests_properties(controls_split_bar_shown PROPERTIES PASS_REGULAR_EXPRESSION "^[1-9][0-9]*\n?$"
        FIXTURES_REQUIRED controls_split)
    set_property(TEST controls APPEND PROPERTY FIXTURES_SETUP controls_split)
endif()

# The user file the users tests leave at the product's iteration count, read by Python: layout, CRC-32 and
# hashlib's PBKDF2-HMAC-SHA256 for its salt and count.
if(TEST controls)
    add_test(NAME controls_user_file_python
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/controls/tests/check_user_file.py
            ${CMAKE_BINARY_DIR}/controls/user-check/3.idu "pbkdf2 check 600k" Checked)
    set_tests_properties(controls_user_file_python PROPERTIES
        FIXTURES_REQUIRED controls_user_check PASS_REGULAR_EXPRESSION "user file ok")
    set_property(TEST controls APPEND PROPERTY FIXTURES_SETUP controls_user_check)
endif()

# Our wintab32.dll double (never installed) lies beside the controls tests, which reach it through
# WINEDLLOVERRIDES=wintab32=n: a tablet whose pen packets the digitizer tests script.
if(TARGET controls_tests)
    add_library(wintab32_double SHARED ${CMAKE_SOURCE_DIR}/controls/tests/wintab32/Wintab32Double.cpp
        ${CMAKE_SOURCE_DIR}/controls/tests/wintab32/wintab32.def)
    target_include_directories(wintab32_double PRIVATE ${CMAKE_SOURCE_DIR})
    set_target_properties(wintab32_double PROPERTIES OUTPUT_NAME wintab32 PREFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/controls)
    add_dependencies(controls_tests wintab32_double)
endif()
if(TEST controls)
    set_property(TEST controls APPEND PROPERTY ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml=\\;wintab32=n")
endif()
