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
