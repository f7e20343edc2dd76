# The test display has no window manager, and the X11 driver waits two seconds for one whenever a managed
# window is hidden. The controls tests' windows are unmanaged (a Wine setting for this one program).
if(TEST controls)
    add_test(NAME controls_unmanaged_windows
        COMMAND ${WINERUN} reg add "HKCU\\Software\\Wine\\AppDefaults\\controls_tests.exe\\X11 Driver" /v Managed /d N /f)
    set_tests_properties(controls_unmanaged_windows PROPERTIES FIXTURES_SETUP controls_display)
    set_tests_properties(controls PROPERTIES FIXTURES_REQUIRED controls_display)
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
