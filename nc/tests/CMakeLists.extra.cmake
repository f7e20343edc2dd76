# The host tests load the built test plug-ins; the NC.INI files they keep are read back by configparser.
add_dependencies(nc_tests basepost)
set_property(TEST nc APPEND PROPERTY FIXTURES_SETUP nc_outputs)
add_test(NAME nc_naming_configparser
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_naming_ini.py ${CMAKE_BINARY_DIR}/nc/naming)
set_tests_properties(nc_naming_configparser PROPERTIES FIXTURES_REQUIRED nc_outputs)
# The reader parses programs through zovizpost, and part files through the input filters.
add_dependencies(nc_tests zovizpost p57post userpost campost vexa3post cadpost)
# The NC writer's tests read the calls recpost records.
add_dependencies(nc_tests recpost)
# The tool table windows ask toolpost for its support texts.
add_dependencies(nc_tests toolpost)
# The machine set-up pages ask autopost and featurepost for automatic loading and features.
add_dependencies(nc_tests autopost featurepost)
# The NC output options page opens a window: its tests run by themselves on the display.
add_on_screen_tests(nc nc_tests)
# The tool table the tool table windows wrote (on the display), read by a decoder of its own.
set_property(TEST nc_on_screen APPEND PROPERTY FIXTURES_SETUP nc_tool_table)
add_test(NAME nc_tool_table_decoder
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/machines/tests/decode_tool_table.py ${CMAKE_BINARY_DIR}/nc/tool-table.BRX)
set_tests_properties(nc_tool_table_decoder PROPERTIES FIXTURES_REQUIRED nc_tool_table
    PASS_REGULAR_EXPRESSION "^Plasma torch CT1#3 state 1 tools TI06,TI32,TI33 items TI03 rules CC01:TI05,TI07 records 0\n$")
# A hand-made sheet written through zovizpost (the nc tests leave it in the build folder) read by outside
# readers: the line grammar, gcode-parser and gcode-toolpath with the tally's cut length, and the replayed
# cutting moves against the contours (shapely), within the resolution step of three decimals plus the
# chords' 0.0001 on each side.
set(ZOVIZ_SHEET ${CMAKE_BINARY_DIR}/nc/zoviz-sheet)
add_test(NAME nc_zoviz_sheet_grammar
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/plugins/zovizpost/tests/word-address-grammar.py ${ZOVIZ_SHEET}.B3)
add_test(NAME nc_zoviz_sheet_outside_readers
    COMMAND bash -c "node ${CMAKE_SOURCE_DIR}/tools/ncreaders/check-program.js ${ZOVIZ_SHEET}.B3 $(cat ${ZOVIZ_SHEET}.length) ${ZOVIZ_SHEET}.segments || exit $?; /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_contours.py ${ZOVIZ_SHEET}.segments ${ZOVIZ_SHEET}.contours 0.0012")
set_tests_properties(nc_zoviz_sheet_grammar nc_zoviz_sheet_outside_readers PROPERTIES FIXTURES_REQUIRED nc_outputs)
set_tests_properties(nc_zoviz_sheet_outside_readers PROPERTIES SKIP_RETURN_CODE 77)
# The same readers on a sheet of parts over its edges, trimmed to it: no move leaves the 1000 by 500 sheet,
# and the cutting moves are the cut stretches of the trimmed contours.
set(ZOVIZ_EDGE_SHEET ${CMAKE_BINARY_DIR}/nc/zoviz-edge-sheet)
add_test(NAME nc_zoviz_edge_sheet_grammar
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/plugins/zovizpost/tests/word-address-grammar.py ${ZOVIZ_EDGE_SHEET}.B3)
add_test(NAME nc_zoviz_edge_sheet_outside_readers
    COMMAND bash -c "node ${CMAKE_SOURCE_DIR}/tools/ncreaders/check-program.js --within 1000 500 ${ZOVIZ_EDGE_SHEET}.B3 $(cat ${ZOVIZ_EDGE_SHEET}.length) ${ZOVIZ_EDGE_SHEET}.segments || exit $?; /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_contours.py ${ZOVIZ_EDGE_SHEET}.segments ${ZOVIZ_EDGE_SHEET}.contours 0.0012")
set_tests_properties(nc_zoviz_edge_sheet_grammar nc_zoviz_edge_sheet_outside_readers PROPERTIES FIXTURES_REQUIRED nc_outputs)
set_tests_properties(nc_zoviz_edge_sheet_outside_readers PROPERTIES SKIP_RETURN_CODE 77)
# The reader is fuzzed here with the seeded mutator of the native parser fuzzing.
target_sources(nc_tests PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/FuzzMutator.cpp)
# A program zovizpost wrote itself, read back into a part: its contours within a step of those it was asked to
# cut (shapely), three decimals and the chords' 0.0001.
# The hand-made sheet above, read back into a part, the same way.
set(ZOVIZ_PART ${CMAKE_BINARY_DIR}/nc/zoviz-part)
add_test(NAME nc_zoviz_part_contours
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_contours.py ${ZOVIZ_PART}.part-segments
            ${ZOVIZ_PART}.contours 0.0012)
add_test(NAME nc_zoviz_sheet_part_contours
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_contours.py ${ZOVIZ_SHEET}.part-segments
            ${ZOVIZ_SHEET}.contours 0.0012)
set_tests_properties(nc_zoviz_part_contours nc_zoviz_sheet_part_contours PROPERTIES FIXTURES_REQUIRED nc_outputs)
# The decoiler tests load recdecoiler and the bad set; the fixture run's log is decoded apart, by struct.
add_dependencies(nc_tests recdecoiler)
add_test(NAME nc_decoiler_log_decoder
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nc/tests/check_decoiler_log.py ${CMAKE_BINARY_DIR}/nc/decoiler-fixture.log)
set_tests_properties(nc_decoiler_log_decoder PROPERTIES FIXTURES_REQUIRED nc_outputs)
# The square written for every home corner (absolute and relative, with and without a shop origin) through
# zovizpost, read by the outside readers: the line grammar, and gcode-toolpath replaying the 400 of its cut.
set(HOME_CORNERS ${CMAKE_BINARY_DIR}/nc/home-corners)
add_test(NAME nc_home_corners_outside_readers
    COMMAND bash -c "set -e; for p in ${HOME_CORNERS}/zovizpost-*.B3; do /usr/bin/python3 ${CMAKE_SOURCE_DIR}/plugins/zovizpost/tests/word-address-grammar.py $p; node ${CMAKE_SOURCE_DIR}/tools/ncreaders/check-program.js --within 3000 1500 $p 400; done")
set_tests_properties(nc_home_corners_outside_readers PROPERTIES FIXTURES_REQUIRED nc_outputs SKIP_RETURN_CODE 77)
