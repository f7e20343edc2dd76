# The test display has no window manager, and the X11 driver waits two seconds for one whenever a managed
# window is hidden. The framework tests' windows are unmanaged (a Wine setting for this one program).
add_unmanaged_windows(framework_display framework_tests)
set_tests_properties(framework PROPERTIES FIXTURES_REQUIRED framework_display)
# The .bmp file that the bitmap tests leave behind must satisfy a reader we did not write, pixels included.
find_program(IDENTIFY identify REQUIRED)
add_test(NAME framework_bmp_identify COMMAND ${IDENTIFY} -format "%m %w %h %z %[pixel:p{0,0}] %[pixel:p{2,1}]"
    ${CMAKE_BINARY_DIR}/framework/dib_3x2.bmp)
set_tests_properties(framework_bmp_identify PROPERTIES
    PASS_REGULAR_EXPRESSION "^BMP3? 3 2 8 srgb\\(10,20,3\\) srgb\\(90,120,24\\)"
    FIXTURES_REQUIRED framework_bmp)
set_property(TEST framework APPEND PROPERTY FIXTURES_SETUP framework_bmp)
# A window painted with the drawing primitives, photographed on the test display (left as
# framework/drawing_showcase.png for a look); alone on the display, so no other test's window covers it.
find_program(IMPORT import REQUIRED)
add_test(NAME framework_drawing_screenshot
    COMMAND bash ${CMAKE_SOURCE_DIR}/framework/tests/screenshot.sh $<TARGET_FILE:framework_tests>
        ${CMAKE_BINARY_DIR}/framework/drawing_showcase.png ${WINERUN})
set_tests_properties(framework_drawing_screenshot PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
    FIXTURES_REQUIRED framework_display
    PASS_REGULAR_EXPRESSION "srgb\\(0,0,128\\) srgb\\(25[0-5],(19[5-9]|200),[0-9]\\)")
# The menu and dialog resources that only the framework tests use.
target_sources(framework_tests PRIVATE ${CMAKE_SOURCE_DIR}/framework/tests/TestMenus.rc
    ${CMAKE_SOURCE_DIR}/framework/tests/HelpDialog.rc)
# The window capture the capture test saved must be a bitmap a reader we did not write accepts, with the
# window's size and its top-left quarter's colour.
add_test(NAME framework_capture_identify COMMAND ${IDENTIFY} -format "%m %w %h %[pixel:p{10,10}]"
    ${CMAKE_BINARY_DIR}/framework/window_capture.bmp)
set_tests_properties(framework_capture_identify PROPERTIES
    PASS_REGULAR_EXPRESSION "^BMP3? 120 80 srgb\\(200,30,30\\)"
    FIXTURES_REQUIRED framework_bmp)

# Our mapi32.dll double (never installed) lies beside the framework tests, which reach it through
# WINEDLLOVERRIDES=mapi32=n; a second run with mapi32 switched off checks the mail without it.
add_library(mapi32_double SHARED ${CMAKE_SOURCE_DIR}/framework/tests/mapi32/Mapi32Double.cpp)
set_target_properties(mapi32_double PROPERTIES OUTPUT_NAME mapi32 PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/framework)
add_dependencies(framework_tests mapi32_double)
set_property(TEST framework APPEND PROPERTY ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml=\\;mapi32=n")
add_gtest_program(framework_mail_disabled framework_tests --gtest_filter=MailDisabled.*)
set_tests_properties(framework_mail_disabled PROPERTIES
    ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml,mapi32=;MAPI32_DISABLED=1" FIXTURES_REQUIRED framework_display
    RESOURCE_GROUPS desktops:1)
