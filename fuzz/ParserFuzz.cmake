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
# The readers of damaged shop files each have an entry of their own as well, so a finding names its reader;
# the entries share the native build's folder and its findings, one at a time.
foreach(target label-stock older-job-sheets tagged-text support-names keyed-text barcode-settings parts-list
        nc-numbers lathe-ini catalogue-definition out-items remnant-record
        worksheet-template)
    add_test(NAME parser_fuzz_${target}
        COMMAND bash ${CMAKE_SOURCE_DIR}/tools/fuzz --build-dir ${PARSER_FUZZ_BUILD} --target ${target})
    set_tests_properties(parser_fuzz_${target} PROPERTIES TIMEOUT 300 LABELS fuzz RESOURCE_LOCK parser_fuzz_native)
endforeach()
set_tests_properties(parser_fuzz PROPERTIES RESOURCE_LOCK parser_fuzz_native)
