# The options file the tests write is compared with its hand-made bytes by cmp and read frame by frame by a
# Python struct reader, tools we did not write.
set_property(TEST nesting APPEND PROPERTY FIXTURES_SETUP nesting_outputs)
add_test(NAME nesting_options_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/nesting/NESTING.golden ${CMAKE_BINARY_DIR}/nesting/NESTING.BRX)
add_test(NAME nesting_options_frames
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/read_nesting_frames.py
            ${CMAKE_BINARY_DIR}/nesting/NESTING.BRX)
set_tests_properties(nesting_options_cmp nesting_options_frames
    PROPERTIES FIXTURES_REQUIRED nesting_outputs)
add_test(NAME nesting_group_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/nesting/group.golden ${CMAKE_BINARY_DIR}/nesting/group.rewritten)
set_tests_properties(nesting_group_cmp PROPERTIES FIXTURES_REQUIRED nesting_outputs)
# The rasteriser's cells against PIL's polygon fill and shapely's areas.
add_test(NAME nesting_rasterise_pil
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/rasterise_check.py
            ${CMAKE_BINARY_DIR}/nesting/rasterised.txt)
set_tests_properties(nesting_rasterise_pil PROPERTIES FIXTURES_REQUIRED nesting_outputs)
# A candidate's outline placed by shapely at the answered world position lies inside its quad's spans.
add_test(NAME nesting_candidate_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/candidate_check.py
            ${CMAKE_BINARY_DIR}/nesting/placed.txt)
set_tests_properties(nesting_candidate_shapely PROPERTIES FIXTURES_REQUIRED nesting_outputs)
