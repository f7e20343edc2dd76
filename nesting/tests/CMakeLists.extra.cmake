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

# A nest sheet's stored form, laid out by hand, read and written again.
add_test(NAME nesting_sheet_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/nesting/sheet.golden ${CMAKE_BINARY_DIR}/nesting/sheet.rewritten)
set_tests_properties(nesting_sheet_cmp PROPERTIES FIXTURES_REQUIRED nesting_outputs)

# A job file with a sheet, written by the nesting tests, read by a fresh process of its own and written again.
set_property(TEST nesting APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-*FreshProcess*:*RaceProcess*:*PythonGolden*")
add_gtest_program(nesting_fresh_process nesting_tests --gtest_filter=*FreshProcess*)
set_tests_properties(nesting_fresh_process PROPERTIES FIXTURES_REQUIRED nesting_outputs
    FIXTURES_SETUP nesting_fresh_outputs)
add_test(NAME nesting_sheet_job_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/nesting/SHEETJOB.BXJ ${CMAKE_BINARY_DIR}/nesting/SHEETJOB-AGAIN.BXJ)
set_tests_properties(nesting_sheet_job_cmp PROPERTIES FIXTURES_REQUIRED nesting_fresh_outputs)

# A remnant file the tests wrote, read by a Python struct reader.
add_test(NAME nesting_remnant_file
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/read_remnant_file.py ${CMAKE_BINARY_DIR}/nesting/remnant.rem)
set_tests_properties(nesting_remnant_file PROPERTIES FIXTURES_REQUIRED nesting_outputs)

# Two processes race for the last copy of a remnant, twenty rounds.
add_test(NAME nesting_remnant_race
    COMMAND bash ${CMAKE_SOURCE_DIR}/nesting/tests/remnant_race.sh ${CMAKE_SOURCE_DIR}/tools
        ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:nesting_tests> ${CMAKE_BINARY_DIR}/nesting/race 20)
set_tests_properties(nesting_remnant_race PROPERTIES TIMEOUT 300)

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
# Layouts committed from runs in every machine orientation, checked by shapely: inside, clear, apart.
add_test(NAME nesting_machine_layouts
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/layouts_check.py
            ${CMAKE_BINARY_DIR}/nesting/machinekinds.txt)
set_tests_properties(nesting_machine_layouts PROPERTIES FIXTURES_REQUIRED nesting_outputs)

# The rips and chop pieces the tests made, against their parts, by shapely.
add_test(NAME nesting_rip_chop_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/rip_chop_check.py
            ${CMAKE_BINARY_DIR}/nesting/rips.json ${CMAKE_BINARY_DIR}/nesting/chops.json)
set_tests_properties(nesting_rip_chop_shapely PROPERTIES FIXTURES_REQUIRED nesting_outputs)
# Shaped remnant outlines cut back by a rip, against shapely's difference.
add_test(NAME nesting_remnant_clip_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/remnant_clip_check.py
            ${CMAKE_BINARY_DIR}/nesting/remnants.json)
set_tests_properties(nesting_remnant_clip_shapely PROPERTIES FIXTURES_REQUIRED nesting_outputs)
# The older nest document written with Python struct from its stored form's steps (the embedded objects'
# blocks come from the tests): byte for byte the tests' own copy, then read, bound and converted.
add_test(NAME nesting_nest_document_struct
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/make_nest_document.py ${CMAKE_BINARY_DIR}/nesting/nestdoc)
set_tests_properties(nesting_nest_document_struct PROPERTIES FIXTURES_REQUIRED nesting_outputs
    FIXTURES_SETUP nesting_nest_document)
add_test(NAME nesting_nest_document_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/nesting/nestdoc.golden ${CMAKE_BINARY_DIR}/nesting/nestdoc-here.bin)
add_gtest_program(nesting_nest_document_read nesting_tests --gtest_filter=*PythonGolden*)
set_tests_properties(nesting_nest_document_cmp nesting_nest_document_read
    PROPERTIES FIXTURES_REQUIRED nesting_nest_document)
# The keyed sheet text reader is fuzzed with the seeded mutator of the native parser fuzzing.
target_sources(nesting_tests PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/FuzzMutator.cpp)

# The sheet pictures the tests draw into memory bitmaps against golden images looked at once: ImageMagick's
# compare counts the pixels that differ by more than a small fuzz (fewer than 100 of 80,000 pass).
find_program(COMPARE compare REQUIRED)
foreach(picture sheet_picture_running_numbers sheet_picture_strip_copies)
    add_test(NAME nesting_${picture}_golden
        COMMAND ${COMPARE} -metric AE -fuzz 5% ${CMAKE_BINARY_DIR}/nesting/${picture}.bmp
                ${CMAKE_SOURCE_DIR}/nesting/tests/golden/${picture}.png null:)
    set_tests_properties(nesting_${picture}_golden PROPERTIES PASS_REGULAR_EXPRESSION "^[0-9]?[0-9]\n?$"
        FIXTURES_REQUIRED nesting_outputs)
endforeach()
# The common-line cut paths of a nest sheet, written as DXF by the sheet tests, audited by ezdxf.
add_test(NAME nesting_ezdxf_common_lines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/tests/check_common_line_dxf.py
            ${CMAKE_BINARY_DIR}/nesting/common_line_sheet.dxf)
set_tests_properties(nesting_ezdxf_common_lines PROPERTIES FIXTURES_REQUIRED nesting_outputs)

# nestbench --job from the outside: small jobs nested and their layouts accepted by nest_compare.py's shapely
# check, damaged jobs answered "failed" with the reason.
# Unbuffered: a run the time-out stops still shows what it had done.
add_test(NAME nestbench_job
    COMMAND /usr/bin/python3 -u ${CMAKE_SOURCE_DIR}/nesting/tests/nestbench_job_check.py
            --bench $<TARGET_FILE:bench_nestbench> --winerun ${CMAKE_SOURCE_DIR}/tools/winerun
            --prefix ${CMAKE_BINARY_DIR}/wineprefix --work ${CMAKE_BINARY_DIR}/nesting/nestbench-job)
set_tests_properties(nestbench_job PROPERTIES TIMEOUT 300)
