# The parser fuzzing as a CTest entry of the cross build: tools/fuzz builds its own native, sanitized copy of
# the parsers (beside this build, in fuzz-native) and runs each for the short fixed count. tools/fuzz --long
# is the run by hand.
add_test(NAME parser_fuzz
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/fuzz --build-dir ${CMAKE_BINARY_DIR}/fuzz-native)
set_tests_properties(parser_fuzz PROPERTIES TIMEOUT 300 LABELS fuzz)
