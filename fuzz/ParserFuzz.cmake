# The parser fuzzing as a CTest entry of the cross build: tools/fuzz builds its own native, sanitized copy of
# the parsers (beside this build, in fuzz-native) as part of every build, and the test runs each parser for
# the short fixed count, so a slow compile on a busy machine never counts against the test's time. tools/fuzz
# --long is the run by hand.
set(PARSER_FUZZ_BUILD ${CMAKE_BINARY_DIR}/fuzz-native)
add_custom_target(parser_fuzz_native ALL
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/fuzz --build-dir ${PARSER_FUZZ_BUILD} --build-only
    COMMENT "Building the parsers natively under the sanitizers")
add_test(NAME parser_fuzz
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/fuzz --build-dir ${PARSER_FUZZ_BUILD})
set_tests_properties(parser_fuzz PROPERTIES TIMEOUT 300 LABELS fuzz)
