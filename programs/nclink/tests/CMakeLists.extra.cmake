# The link on a real port, without a window: a console program that runs the engine and its poll thread and
# takes commands on standard input.
add_executable(nclink_drive ${CMAKE_CURRENT_SOURCE_DIR}/tests/LinkDriver.cpp)
target_compile_options(nclink_drive PRIVATE ${PROJECT_WARNINGS})
target_link_libraries(nclink_drive PRIVATE nclink)
set_target_properties(nclink_drive PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# End to end against tools we did not write: socat makes a pty pair, the prefix's COM7 leads to one end, and
# a Python controller (python3-serial) on the other end asks for programs, sends some and tests the line.
find_program(SOCAT socat REQUIRED)
add_test(NAME nclink_pty
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/link_e2e.py
            --driver $<TARGET_FILE:nclink_drive> --prefix ${CMAKE_BINARY_DIR}/wineprefix
            --work ${CMAKE_CURRENT_BINARY_DIR}/pty --winerun ${CMAKE_SOURCE_DIR}/tools/winerun)
# Its NC folder sits in drive C, whose listing backup_outside compares.
set_tests_properties(nclink_pty PROPERTIES TIMEOUT 120 RESOURCE_LOCK "nclink_com7;wineprefix_drive_c")
