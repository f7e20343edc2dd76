# The test display has no window manager, and the X11 driver waits two seconds for one whenever a managed
# window is hidden. The framework tests' windows are unmanaged (a Wine setting for this one program).
add_test(NAME framework_unmanaged_windows
    COMMAND ${WINERUN} reg add "HKCU\\Software\\Wine\\AppDefaults\\framework_tests.exe\\X11 Driver" /v Managed /d N /f)
set_tests_properties(framework_unmanaged_windows PROPERTIES FIXTURES_SETUP framework_display)
set_tests_properties(framework PROPERTIES FIXTURES_REQUIRED framework_display)
