# The host tests load the built test plug-ins; the NC.INI files they keep are read back by configparser.
add_dependencies(nc_tests basepost)
set_property(TEST nc APPEND PROPERTY FIXTURES_SETUP nc_outputs)
add_test(NAME nc_naming_configparser
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_naming_ini.py ${CMAKE_BINARY_DIR}/nc/naming)
set_tests_properties(nc_naming_configparser PROPERTIES FIXTURES_REQUIRED nc_outputs)
# The reader parses programs through zovizpost.
add_dependencies(nc_tests zovizpost)
# The NC writer's tests read the calls recpost records.
add_dependencies(nc_tests recpost)
# The NC output options page opens a window: its tests run by themselves on the display.
add_on_screen_tests(nc nc_tests)
