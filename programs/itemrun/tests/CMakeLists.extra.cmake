# The harness checked end to end on its own plate: golden summaries, the drawing read and audited by ezdxf
# and measured by shapely, the item file read back byte-identical, and the refusals.
set(ITEMRUN_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
set(ITEMRUN_CASES ${CMAKE_BINARY_DIR}/programs/itemrun/cases)

# The cases run in batches, one harness process each (starting it costs far more than most builds):
# a batch holds the cases of one including file, at most ITEMRUN_BATCH_SIZE of them, so that CTest runs
# batches side by side. Each case keeps its own test, which reads what its batch left (itemrun-case.sh)
# and is the fixture its other checks require.
set(ITEMRUN_BATCHES ${CMAKE_BINARY_DIR}/programs/itemrun/batches)
set(ITEMRUN_BATCH_SIZE 40)
set_property(GLOBAL PROPERTY ITEMRUN_BATCH_NUMBER 0)
set_property(GLOBAL PROPERTY ITEMRUN_BATCH_LINES "")
set_property(GLOBAL PROPERTY ITEMRUN_BATCH_COUNT 0)
set_property(GLOBAL PROPERTY ITEMRUN_BATCH_FILE "")

# Writes the open batch's list and adds its test.
function(itemrun_close_batch)
    get_property(count GLOBAL PROPERTY ITEMRUN_BATCH_COUNT)
    if(count EQUAL 0)
        return()
    endif()
    get_property(number GLOBAL PROPERTY ITEMRUN_BATCH_NUMBER)
    get_property(lines GLOBAL PROPERTY ITEMRUN_BATCH_LINES)
    set(list ${ITEMRUN_BATCHES}/batch_${number}.txt)
    file(WRITE ${list} "${lines}")
    add_test(NAME itemrun_batch_${number}
        COMMAND bash ${ITEMRUN_TESTS}/itemrun-batch.sh ${CMAKE_BINARY_DIR} ${list} ${ITEMRUN_CASES} ${WINERUN})
    set_tests_properties(itemrun_batch_${number} PROPERTIES FIXTURES_SETUP itemrun_batch_${number} TIMEOUT 1800)
    math(EXPR number "${number} + 1")
    set_property(GLOBAL PROPERTY ITEMRUN_BATCH_NUMBER ${number})
    set_property(GLOBAL PROPERTY ITEMRUN_BATCH_LINES "")
    set_property(GLOBAL PROPERTY ITEMRUN_BATCH_COUNT 0)
endfunction()

# A Python check of one case's outputs: test, case, checker script, its arguments. The checks of one batch's
# cases run in one interpreter (check_batch.py) once that batch has run; each keeps its own test, which
# reports the check's output and exit code and requires the case's fixture as before. The case may come
# later in the files: the batch is looked up at the end.
set(ITEMRUN_CHECK_RESULTS ${CMAKE_BINARY_DIR}/programs/itemrun/checks)
function(itemrun_check test case script)
    string(JOIN "\t" line ${test} ${script} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ITEMRUN_LATER_TESTS "${test}")
    set_property(GLOBAL PROPERTY ITEMRUN_LATER_${test} checks ${case} "${line}")
    add_test(NAME ${test} COMMAND sh ${ITEMRUN_TESTS}/check_result.sh ${ITEMRUN_CHECK_RESULTS} ${test})
endfunction()

# A case's item file read back by the harness and written again, byte for byte the same. The read-backs of
# one batch's cases run at the end of that batch, in its harness process (into readbacks/<case>: a case
# name relative to the cases' folder); each keeps its own test (itemrun-readback.sh).
set(ITEMRUN_READBACKS ${CMAKE_BINARY_DIR}/programs/itemrun/readbacks)
file(RELATIVE_PATH ITEMRUN_READBACKS_FROM_CASES ${ITEMRUN_CASES} ${ITEMRUN_READBACKS})
function(itemrun_readback case)
    string(JOIN "\t" line ${ITEMRUN_READBACKS_FROM_CASES}/${case} 0
        --rewrite Z:${ITEMRUN_CASES}/${case}/item.bin Z:${ITEMRUN_CASES}/${case}/again.bin)
    set_property(GLOBAL APPEND PROPERTY ITEMRUN_LATER_TESTS itemrun_${case}_readback)
    set_property(GLOBAL PROPERTY ITEMRUN_LATER_itemrun_${case}_readback readbacks ${case} "${line}")
    add_test(NAME itemrun_${case}_readback
        COMMAND sh ${ITEMRUN_TESTS}/itemrun-readback.sh ${CMAKE_BINARY_DIR} ${case})
endfunction()

# The open batch closed; the checks gathered by the batch of their case, one check batch per case batch
# that has them, and the read-backs added to the end of their case's batch.
function(itemrun_finish)
    itemrun_close_batch()
    get_property(tests GLOBAL PROPERTY ITEMRUN_LATER_TESTS)
    set(numbers)
    foreach(test ${tests})
        get_property(later GLOBAL PROPERTY ITEMRUN_LATER_${test})
        list(GET later 0 kind)
        list(GET later 1 case)
        list(GET later 2 line)
        get_property(number GLOBAL PROPERTY ITEMRUN_CASE_BATCH_${case})
        if("${number}" STREQUAL "")
            message(FATAL_ERROR "${test}: no itemrun_case ${case}")
        endif()
        if(kind STREQUAL "readbacks")
            file(APPEND ${ITEMRUN_BATCHES}/batch_${number}.txt "${line}\n")
            set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "itemrun_${case};itemrun_batch_${number}")
            continue()
        endif()
        set_property(GLOBAL APPEND_STRING PROPERTY ITEMRUN_${kind}_LINES_${number} "${line}\n")
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "itemrun_${case};itemrun_${kind}_${number}")
        list(APPEND numbers ${kind}_${number})
    endforeach()
    list(REMOVE_DUPLICATES numbers)
    foreach(batch ${numbers})
        string(REGEX MATCH "[0-9]+$" number ${batch})
        string(REGEX REPLACE "_[0-9]+$" "" kind ${batch})
        get_property(lines GLOBAL PROPERTY ITEMRUN_${kind}_LINES_${number})
        set(list ${ITEMRUN_BATCHES}/${batch}.txt)
        file(WRITE ${list} "${lines}")
        add_test(NAME itemrun_${batch}
            COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_batch.py ${list} ${ITEMRUN_CHECK_RESULTS})
        set_tests_properties(itemrun_${batch} PROPERTIES FIXTURES_SETUP itemrun_${batch}
            FIXTURES_REQUIRED itemrun_batch_${number} TIMEOUT 1800)
    endforeach()
    # Every label, choice, special-value and title message the cases list has a text in the built
    # dictionary; and read without two of those texts (the saddle plate's side height, the middle width
    # of the double transition), the check names the class, pattern and number of each.
    get_property(fixtures GLOBAL PROPERTY ITEMRUN_CASE_FIXTURES)
    set(labels ${CMAKE_SOURCE_DIR}/programs/main/tests/dictionary-labels.py)
    set(texts ${CMAKE_BINARY_DIR}/dictionary/diction-text.ary)
    set(awaiting --awaiting ${CMAKE_SOURCE_DIR}/windows/items/tests/labels-awaiting-texts.txt)
    add_test(NAME dictionary_labels COMMAND /usr/bin/python3 ${labels} ${ITEMRUN_CASES} ${texts} ${awaiting})
    add_test(NAME dictionary_labels_named_when_missing
        COMMAND /usr/bin/python3 ${labels} ${ITEMRUN_CASES} ${texts} ${awaiting} --without 4600,3393)
    set_tests_properties(dictionary_labels dictionary_labels_named_when_missing PROPERTIES
        FIXTURES_REQUIRED "${fixtures}")
    # Every case's parts drawing read back by ezdxf chains into the outlines the summary lists, closed at a
    # millionth, each with the area of its island (cases known not to match named with their reason).
    add_test(NAME itemrun_outlines_match COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_outlines_match.py
        --all ${ITEMRUN_CASES} --known ${ITEMRUN_TESTS}/outlines-known.txt)
    set_tests_properties(itemrun_outlines_match PROPERTIES FIXTURES_REQUIRED "${fixtures}" TIMEOUT 900)
    set_tests_properties(dictionary_labels_named_when_missing PROPERTIES PASS_REGULAR_EXPRESSION
        "class 1291 pattern [0-9]+: parameter [0-9]+ label 3393 has no text.*class 1360 pattern [0-9]+: parameter 2 label 4600 has no text")
endfunction()
cmake_language(DEFER CALL itemrun_finish)

# name, expected exit code, golden summary (- none), itemrun's arguments
function(itemrun_case name code golden)
    get_property(file GLOBAL PROPERTY ITEMRUN_BATCH_FILE)
    if(NOT file STREQUAL CMAKE_CURRENT_LIST_FILE)
        itemrun_close_batch()
        set_property(GLOBAL PROPERTY ITEMRUN_BATCH_FILE ${CMAKE_CURRENT_LIST_FILE})
    endif()
    get_property(number GLOBAL PROPERTY ITEMRUN_BATCH_NUMBER)
    # One line a case: name, expected exit code, arguments, tab-separated.
    string(JOIN "\t" line ${name} ${code} ${ARGN})
    set_property(GLOBAL APPEND_STRING PROPERTY ITEMRUN_BATCH_LINES "${line}\n")
    get_property(count GLOBAL PROPERTY ITEMRUN_BATCH_COUNT)
    math(EXPR count "${count} + 1")
    set_property(GLOBAL PROPERTY ITEMRUN_BATCH_COUNT ${count})
    add_test(NAME itemrun_${name}
        COMMAND sh ${ITEMRUN_TESTS}/itemrun-case.sh ${CMAKE_BINARY_DIR} ${name} ${code} ${golden})
    set_tests_properties(itemrun_${name} PROPERTIES FIXTURES_REQUIRED itemrun_batch_${number}
        FIXTURES_SETUP itemrun_${name} TIMEOUT 120)
    set_property(GLOBAL APPEND PROPERTY ITEMRUN_CASE_FIXTURES itemrun_${name})
    set_property(GLOBAL PROPERTY ITEMRUN_CASE_BATCH_${name} ${number})
    if(count GREATER_EQUAL ITEMRUN_BATCH_SIZE)
        itemrun_close_batch()
    endif()
endfunction()

# The shapes of a case checked by check_fitting_parts.py: "name|checker arguments" (none: the audits, and
# closed and valid outlines).
function(itemrun_shapes check)
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 arguments)
    separate_arguments(arguments)
    itemrun_check(itemrun_${name}_shapes ${name} ${ITEMRUN_TESTS}/check_fitting_parts.py ${ITEMRUN_CASES}/${name}
        ${arguments})
endfunction()

# A case measured by a checker script of its own: "name|checker arguments", the test named name_suffix.
function(itemrun_checked check script suffix)
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 arguments)
    separate_arguments(arguments)
    itemrun_check(itemrun_${name}_${suffix} ${name} ${ITEMRUN_TESTS}/${script} ${ITEMRUN_CASES}/${name} ${arguments})
endfunction()

# A table of item cases, one row each: "name|golden summary (- none)|itemrun arguments|checker arguments" for
# a valid build, checked by the script (test itemrun_PREFIX_name_SUFFIX), or "name|refused LETTER|itemrun
# arguments" for a refusal (round_refused). Every record is read back and written again byte-identical.
# Golden summaries lie beside the script.
function(itemrun_table prefix script suffix)
    get_filename_component(folder ${script} DIRECTORY)
    foreach(row ${ARGN})
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 name)
        list(GET row 1 golden)
        list(GET row 2 arguments)
        separate_arguments(arguments)
        itemrun_readback(${prefix}_${name})
        if(golden MATCHES "^refused (.+)$")
            round_refused(${prefix}_${name} ${CMAKE_MATCH_1} ${arguments})
            continue()
        endif()
        if(NOT golden STREQUAL "-")
            set(golden ${folder}/${golden})
        endif()
        list(GET row 3 check)
        separate_arguments(check)
        itemrun_case(${prefix}_${name} 0 ${golden} ${arguments})
        itemrun_check(itemrun_${prefix}_${name}_${suffix} ${prefix}_${name} ${script}
            ${ITEMRUN_CASES}/${prefix}_${name} ${check})
    endforeach()
endfunction()

# The plate 200 x 100 with r10 corners, a hole of 30 and the side seam on seam 2.
itemrun_case(plate 0 ${ITEMRUN_TESTS}/plate.txt 99100 1 3=30 --seams=2)
# Both passes of the thickness mode, titled first and second pass, first-pass parts in front.
itemrun_case(plate_thickness 0 ${ITEMRUN_TESTS}/plate-thickness.txt 99100 1 --thickness)
# A double wall: the parts of the two walls tagged against each other with the pass values.
itemrun_case(plate_double_wall 0 ${ITEMRUN_TESTS}/plate-double-wall.txt 99100 1 --double-wall)
# Imperial: the class's millimetre defaults in inches.
itemrun_case(plate_imperial 0 ${ITEMRUN_TESTS}/plate-imperial.txt 99100 1 --imperial)
# Corners too large for the height: parameter B is named in message 351.
itemrun_case(plate_invalid 1 ${ITEMRUN_TESTS}/plate-invalid.txt 99100 1 2=60)
# Dimensions that are no numbers are refused before the class looks at them: no part is drawn.
itemrun_case(plate_nan 1 ${ITEMRUN_TESTS}/plate-nan.txt 99100 1 0=nan)
itemrun_case(plate_inf 1 ${ITEMRUN_TESTS}/plate-inf.txt 99100 1 0=inf)
itemrun_case(unknown_class 2 - 12345 1)
itemrun_case(bad_arguments 2 - 99100 1 7=x)
# An item of no pattern (pattern 0 builds only the item base, the object reading fills) is refused by the
# item's own message, naming no dimension, and develops nothing: the classes whose upgrades reached options
# that pattern never made (1009, 1218, 1222, 1336, 1328), two whose checks named a dimension "?" (1203,
# 1228) and one that took no pattern for a valid one (1221).
foreach(class 1009 1218 1222 1336 1328 1203 1228 1221)
    itemrun_case(no_pattern_${class} 1 - ${class} 0)
    add_test(NAME itemrun_no_pattern_${class}_refused
        COMMAND sh -c "grep -q 'message.*: The dimensions of this item are not valid' $0/run.log && grep -qx 'parts 0' $0/summary.txt"
                ${ITEMRUN_CASES}/no_pattern_${class})
    set_tests_properties(itemrun_no_pattern_${class}_refused PROPERTIES FIXTURES_REQUIRED itemrun_no_pattern_${class})
endforeach()

itemrun_check(itemrun_plate_dxf plate ${ITEMRUN_TESTS}/check_parts_dxf.py ${ITEMRUN_CASES}/plate/parts.dxf 19914.16 CT)
# The plate's model as 3DFACE entities, read by ezdxf face by face; the invalid plate's file without any.
add_test(NAME itemrun_plate_model_dxf
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_model_dxf.py
            ${ITEMRUN_TESTS}/plate-model.txt ${ITEMRUN_CASES})
set_tests_properties(itemrun_plate_model_dxf PROPERTIES FIXTURES_REQUIRED "itemrun_plate;itemrun_plate_invalid")
itemrun_readback(plate)

# The batch runner itself: a case's outputs do not depend on the cases before it in its batch, and a case
# that crashes is recorded as crashed while the cases around it run.
foreach(mode order crash)
    add_test(NAME itemrun_runner_${mode}
        COMMAND bash ${ITEMRUN_TESTS}/itemrun-batch-checks.sh ${mode} ${CMAKE_BINARY_DIR} ${WINERUN})
    set_tests_properties(itemrun_runner_${mode} PROPERTIES TIMEOUT 600)
endforeach()

# The shared drawing routines through the harness's strips: golden summaries (closure, orientation, seam
# and connector tags of every path) and the drawings audited by ezdxf and measured by shapely.
itemrun_case(strips_throat 0 ${ITEMRUN_TESTS}/strips-throat.txt 99101 1 o:0=0)
itemrun_case(strips_throat_imperial 0 ${ITEMRUN_TESTS}/strips-throat-imperial.txt 99101 1 o:0=0 --imperial)
itemrun_case(strips_cone 0 ${ITEMRUN_TESTS}/strips-cone.txt 99101 1 o:0=1)
itemrun_case(strips_arc 0 ${ITEMRUN_TESTS}/strips-arc.txt 99101 1 o:0=2)
itemrun_case(strips_wrap 0 ${ITEMRUN_TESTS}/strips-wrap.txt 99101 1 o:0=3)
itemrun_case(strips_plate 0 ${ITEMRUN_TESTS}/strips-plate.txt 99101 1 o:0=4)
# name, expected outer area
foreach(check throat:60720 throat_imperial:97.152 cone:59376.1011 arc:56548.6678 wrap:84000 plate:119914.1593)
    string(REPLACE ":" ";" check ${check})
    list(GET check 0 name)
    list(GET check 1 area)
    itemrun_check(itemrun_strips_${name}_dxf strips_${name} ${ITEMRUN_TESTS}/check_parts_dxf.py
        ${ITEMRUN_CASES}/strips_${name}/parts.dxf ${area} CT)
endforeach()

# The round straight duct (1010) and the rectangular taper (1217): golden summaries (dimensions, special
# values and what they stand for, tags and allowances of every edge, the sheet trials), the parts and the
# model audited by ezdxf and measured by shapely, and the item files read back byte-identical.
set(GIRTH 1256.6370614359173)
# Pattern 40 with an extra width of 3 per cent on its top seam.
itemrun_case(round_straight 0 ${ITEMRUN_TESTS}/round-straight.txt 1010 40 o:3=3)
itemrun_case(round_straight_imperial 0 ${ITEMRUN_TESTS}/round-straight-imperial.txt 1010 40 --imperial)
# A length not given: the section less both allowances; given 2500 on sections of 1000: 1000, 1000, 500.
itemrun_case(round_from_section 0 ${ITEMRUN_TESTS}/round-from-section.txt 1010 40 1=1000000 --section=2500)
itemrun_case(round_sections 0 ${ITEMRUN_TESTS}/round-sections.txt 1010 40 1=2500 2=0 3=0 --section=1000)
# Without a section the length not given leaves nothing to cut: parameter B is refused.
itemrun_case(round_no_section 1 ${ITEMRUN_TESTS}/round-no-section.txt 1010 40 1=1000000)
# Two openings of 100 on a run of 300; with the seam at 90 degrees the first one straddles the seam: a
# half-round notch in each long edge.
itemrun_case(round_openings 0 - 1010 78 1=300 4=100)
itemrun_case(round_openings_seam 0 - 1010 78 1=300 4=100 o:0=90)
# The taper's defaults; imperial; two flat opposite walls; four flat walls in one piece.
itemrun_case(taper 0 ${ITEMRUN_TESTS}/taper.txt 1217 1)
itemrun_case(taper_imperial 0 ${ITEMRUN_TESTS}/taper-imperial.txt 1217 1 --imperial)
itemrun_case(taper_flat_opposite 0 - 1217 1 2=500 7=0 8=50 o:4=1 o:5=1)
itemrun_case(taper_one_piece 0 - 1217 1 2=500 3=400 7=0 8=0 o:4=1)
# The width offset centred; the length from an angle of 45 degrees (the largest offset 100); angles of 0 and
# 90 degrees refused (parameter J).
itemrun_case(taper_centred 0 ${ITEMRUN_TESTS}/taper-centred.txt 1217 1 7=1000002)
itemrun_case(taper_angle 0 ${ITEMRUN_TESTS}/taper-angle.txt 1217 1 8=100 9=45 o:28=1)
itemrun_case(taper_angle_0 1 ${ITEMRUN_TESTS}/taper-angle-0.txt 1217 1 9=0 o:28=1)
itemrun_case(taper_angle_90 1 ${ITEMRUN_TESTS}/taper-angle-90.txt 1217 1 9=90 o:28=1)
# Three flat walls, both permissions, no sheet large enough: one piece, two, four, and as chosen.
itemrun_case(taper_sheets 0 ${ITEMRUN_TESTS}/taper-sheets.txt 1217 1 2=500 7=0 8=0 o:4=1 o:5=1 --sheets=100x100,200x50)

# name|checker arguments (none: the audits, and closed and valid outlines)
foreach(check
        "round_straight|--parts 1000x${GIRTH} --net 1256637.0614"
        "round_straight_imperial|--parts 40x50.2654825 --net 2010.6193"
        "round_sections|--parts 1000x${GIRTH},1000x${GIRTH},500x${GIRTH}"
        "round_openings|--parts 300x${GIRTH} --net 361283.1553 --holes 0:150:314.1592654,0:150:942.4777961"
        "round_openings_seam|--parts 300x${GIRTH} --net 361283.1553 --holes 0:150:628.3185307"
        "taper|--taper 500:100:100:-100,100,200,50"
        "taper_imperial|--taper 20:4:4:-4,4,8,2"
        "taper_flat_opposite|--parts 702.4937811x500,700x400,702.4937811x500,700x400"
        "taper_one_piece|--parts 700x1300,700x500"
        "round_from_section|--parts 2450x${GIRTH}" "round_no_section|" "taper_centred|" "taper_angle|"
        "taper_angle_0|" "taper_angle_90|" "taper_sheets|--parts 700x1300,709.9019514x500")
    itemrun_shapes("${check}")
endforeach()
foreach(name round_straight taper wrap_0)
    itemrun_readback(${name})
endforeach()

# The rectangular pattern components through the harness's fitting 99102 (see HarnessComponents.h): a wrap
# 600 x 400 x 1000 in each arrangement with an opening on each wall, from start wall 2, open, cut to sheet
# lengths and across its girth; plates, shoe take-offs, angled stubs and an oval cap; each in inches too.
# Golden summaries of a few (titles, seam tags, copy counts, blank records), every drawing audited by ezdxf
# and measured by shapely, every model face closing.
set(COMPONENTS 99102 1 --seams=1,2)
itemrun_case(wrap_0 0 ${ITEMRUN_TESTS}/wrap-0.txt ${COMPONENTS})
itemrun_case(wrap_1 0 - ${COMPONENTS} o:1=1)
itemrun_case(wrap_2 0 - ${COMPONENTS} o:1=2)
itemrun_case(wrap_3 0 ${ITEMRUN_TESTS}/wrap-3.txt ${COMPONENTS} o:1=3 o:2=2)
itemrun_case(wrap_4 0 - ${COMPONENTS} o:1=4)
itemrun_case(wrap_open 0 - ${COMPONENTS} o:3=1)
itemrun_case(wrap_open_4 0 - ${COMPONENTS} o:1=4 o:3=1)
# 2500 on sheets of 1030: two full lengths (copy count 2) and 440; the girth of 2000 cut at 1222 on a sheet
# of 1250 with the corner seam's 8 and the joint's 20 at the cut.
itemrun_case(wrap_girth 0 ${ITEMRUN_TESTS}/wrap-girth.txt ${COMPONENTS} 2=2500 o:4=1250 o:5=1 --section=1030)
itemrun_case(wrap_whole_length 0 - ${COMPONENTS} 2=2500 o:4=1250 o:5=1 o:6=1 --section=1030)
itemrun_case(wrap_imperial 0 ${ITEMRUN_TESTS}/wrap-imperial.txt ${COMPONENTS} o:1=1 --imperial)
itemrun_case(plate_holes 0 ${ITEMRUN_TESTS}/plate-holes.txt ${COMPONENTS} o:0=1 3=25)
itemrun_case(plate_cross 0 - ${COMPONENTS} o:0=1 o:1=1 3=25)
itemrun_case(plate_cross_imperial 0 - ${COMPONENTS} o:0=1 o:1=1 3=1 --imperial)
itemrun_case(shoe_square 0 ${ITEMRUN_TESTS}/shoe-square.txt ${COMPONENTS} o:0=2 4=50)
itemrun_case(shoe_round 0 - ${COMPONENTS} o:0=2 o:1=1 4=50)
itemrun_case(shoe_one_piece 0 - ${COMPONENTS} o:0=2 o:1=2 4=50)
itemrun_case(shoe_imperial 0 - ${COMPONENTS} o:0=2 o:1=1 4=2 --imperial)
itemrun_case(stub_surface 0 - ${COMPONENTS} o:0=3 4=60)
itemrun_case(stub_flanged 0 ${ITEMRUN_TESTS}/stub-flanged.txt ${COMPONENTS} o:0=3 o:1=1 3=40 4=60)
itemrun_case(stub_imperial 0 - ${COMPONENTS} o:0=3 o:1=1 3=1.5 4=60 --imperial)
itemrun_case(oval_cap 0 ${ITEMRUN_TESTS}/oval-cap.txt ${COMPONENTS} o:0=4 0=500 1=200 3=20 4=15)
itemrun_case(oval_cap_circle 0 - ${COMPONENTS} o:0=4 0=200 1=200 4=0)
itemrun_case(oval_cap_imperial 0 - ${COMPONENTS} o:0=4 0=20 1=8 3=1 4=0.5 --imperial)

# The step of 50 and the diagonal heel of 950 by 950.
set(SHOE_HEEL 1393.5028842544403)
# name|checker arguments
foreach(check
        "wrap_0|--faces 4 --parts 1000x2000 --net 1976000 --holes 0:200:300,0:200:800,0:200:1300,0:200:1800"
        "wrap_1|--faces 4 --parts 1000x1000,1000x1000 --holes 0:200:300,0:200:800,1:200:300,1:200:800"
        "wrap_2|--faces 4 --parts 1000x400,1000x1600 --holes 0:200:200,1:200:300,1:200:800,1:200:1300"
        "wrap_3|--faces 4 --parts 1000x600,1000x600,1000x400,1000x400"
        "wrap_4|--faces 4 --parts 1000x600,1000x600,1000x400,1000x400"
        "wrap_open|--faces 4 --parts 1000x1600"
        "wrap_open_4|--faces 4 --parts 1000x600,1000x600,1000x400"
        "wrap_girth|--faces 4 --parts 1030x1222,1030x778,440x1222,440x778"
        "wrap_whole_length|--faces 4 --parts 2500x1222,2500x778"
        "wrap_imperial|--faces 4 --parts 40x40,40x40 --holes 0:8:12,0:8:32,1:8:12,1:8:32"
        "plate_holes|--parts 650x450 --net 291821.4159"
        "plate_cross|--parts 650x450 --net 290000"
        "plate_cross_imperial|--parts 26x18 --net 464"
        "shoe_square|--faces --parts 1550x1000,1550x1000,1000x400,${SHOE_HEEL}x400"
        "shoe_round|--faces --parts 1550x1000,1550x1000,1000x400,1542.2565288x400"
        "shoe_one_piece|--faces --parts 3500x1000,${SHOE_HEEL}x400"
        "shoe_imperial|--faces --parts 62x40,62x40,40x16,61.6902628x16"
        "stub_surface|--faces"
        "stub_flanged|--faces"
        "stub_imperial|--faces"
        "oval_cap|--parts 500x270 --net 106415.9265"
        # Two half circles hold no direction of travel in the drawing: closed and valid only (the component
        # tests measure its area).
        "oval_cap_circle|"
        "oval_cap_imperial|--parts 20x11 --net 172.6655")
    itemrun_shapes("${check}")
endforeach()

# The item classes' own cases.
include(${CMAKE_SOURCE_DIR}/items/round/tests/itemrun_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/transitions/tests/itemrun_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/further/tests/itemrun_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/nonduct/tests/itemrun_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/branches/tests/itemrun_cases.cmake)
# The branch taps on a round main through the harness's fitting 99103 (see HarnessBranchTaps.h): a main of
# 400 by 1000 with one branch of 200 (150 long, 300 from the main's start, extension 50), each tap kind and
# form, in millimetres and in inches. Golden summaries of a few (titles, tags, the fit), every drawing
# audited by ezdxf and every outline closed and valid by shapely, every model face closing; the straight
# round tap against the closed form of two cylinders (check_branch_taps.py).
set(TAPS 99103 1)
itemrun_case(tap_straight 0 ${ITEMRUN_TESTS}/tap-straight.txt ${TAPS} o:1=1)
itemrun_case(tap_straight_45 0 - ${TAPS} o:1=1 5=45 7=50)
itemrun_case(tap_straight_4 0 - ${TAPS} o:1=1 o:2=4)
itemrun_case(tap_straight_wide 0 - ${TAPS} o:1=2 2=250 3=150)
# Deeper than wide: the flats run round the main.
itemrun_case(tap_straight_deep 0 - ${TAPS} o:1=2 2=150 3=250 5=60)
itemrun_case(tap_straight_member 0 - ${TAPS} 2=250 3=180)
itemrun_case(tap_straight_imperial 0 - ${TAPS} o:1=1 --imperial)
itemrun_case(tap_shoe 0 - ${TAPS} o:0=1 o:1=1 5=45)
itemrun_case(tap_shoe_reversed 0 - ${TAPS} o:0=1 o:1=1 5=45 o:5=1)
itemrun_case(tap_shoe_member 0 - ${TAPS} o:0=1 2=250 3=180 5=50 9=75)
# The oval's seam layout in four pieces, its flats round the main.
itemrun_case(tap_shoe_oval 0 - ${TAPS} o:0=1 o:1=2 2=250 3=150 5=60 o:2=4)
itemrun_case(tap_shoe_deep 0 - ${TAPS} o:0=1 2=150 3=250 5=60)
itemrun_case(tap_shoe_imperial 0 - ${TAPS} o:0=1 o:1=2 2=10 3=6 5=60 o:2=4 --imperial)
itemrun_case(tap_tapered 0 - ${TAPS} o:0=2 o:1=1 5=60)
itemrun_case(tap_tapered_oval 0 - ${TAPS} o:0=2 o:1=2 2=250 3=150 5=60)
itemrun_case(tap_tapered_imperial 0 - ${TAPS} o:0=2 o:1=1 5=60 --imperial)
# The rectangular saddle tap 200 x 100 sloped by 20 degrees: the wrap of each sub-kind, the four pieces
# titled front, other front, upright and sloped wall, centred on the main.
itemrun_case(tap_saddle_0 0 - ${TAPS} o:0=3 3=100 5=20)
itemrun_case(tap_saddle_1 0 - ${TAPS} o:0=3 o:1=1 3=100 5=20)
itemrun_case(tap_saddle_2 0 - ${TAPS} o:0=3 o:1=2 3=100 5=20)
itemrun_case(tap_saddle_four 0 ${ITEMRUN_TESTS}/tap-saddle-four.txt ${TAPS} o:0=3 3=100 5=20 o:2=4)
itemrun_case(tap_saddle_centred 0 - ${TAPS} o:0=3 3=100 5=0 o:5=1)
itemrun_case(tap_saddle_imperial 0 - ${TAPS} o:0=3 o:1=1 3=4 5=20 --imperial)
itemrun_case(tap_flared 0 - ${TAPS} o:0=4 o:1=1)
itemrun_case(tap_flared_member 0 - ${TAPS} o:0=4 2=250 3=150)
itemrun_case(tap_flared_imperial 0 - ${TAPS} o:0=4 o:1=1 --imperial)
itemrun_case(tap_conical 0 - ${TAPS} o:0=5)
itemrun_case(tap_conical_imperial 0 - ${TAPS} o:0=5 --imperial)
# A base wider than the main does not fit: message 2324.
itemrun_case(tap_conical_wide 1 ${ITEMRUN_TESTS}/tap-conical-wide.txt ${TAPS} o:0=5 12=420)
itemrun_case(tap_twin 0 - ${TAPS} o:0=6 o:1=1)
itemrun_case(tap_twin_oval 0 - ${TAPS} o:0=6 o:1=2 2=250 3=150)
# Flares of 10 and 30 degrees across an 800 main; on the 400 main the 30 degree wall passes it by.
itemrun_case(tap_twin_skew 0 - ${TAPS} o:0=6 o:1=2 0=800 1=2000 10=10 11=30)
itemrun_case(tap_twin_skew_misses 1 - ${TAPS} o:0=6 o:1=2 10=10 11=30)
itemrun_case(tap_twin_imperial 0 - ${TAPS} o:0=6 o:1=2 0=32 1=80 10=10 11=30 --imperial)
# The rectangular branch stub 200 x 100: the wrap, the halves, four walls over a main it overhangs, and the
# cross-shaped blank round a panel of 160 x 80 with the seam Standing 12/12.
itemrun_case(branch_stub_wrap 0 - ${TAPS} o:0=7 3=100)
itemrun_case(branch_stub_halves 0 - ${TAPS} o:0=7 3=100 o:2=2)
itemrun_case(branch_stub_overhang 0 - ${TAPS} o:0=7 3=500)
itemrun_case(branch_stub_panel 0 - ${TAPS} o:0=7 o:1=1 3=100 --seams=1,3)
# In inches without flaps.
itemrun_case(branch_stub_imperial 0 - ${TAPS} o:0=7 o:1=1 3=4 --seams=1,0 --imperial)

# name|checker arguments
foreach(check
        "tap_straight|--faces" "tap_straight_45|--faces" "tap_straight_4|--faces" "tap_straight_wide|--faces"
        "tap_straight_deep|--faces" "tap_straight_member|--faces" "tap_straight_imperial|--faces"
        "tap_shoe|--faces" "tap_shoe_reversed|--faces" "tap_shoe_member|--faces" "tap_shoe_oval|--faces"
        "tap_shoe_deep|--faces"
        "tap_shoe_imperial|--faces" "tap_tapered|--faces" "tap_tapered_oval|--faces" "tap_tapered_imperial|--faces"
        "tap_saddle_0|--faces" "tap_saddle_1|--faces" "tap_saddle_2|--faces" "tap_saddle_four|--faces"
        "tap_saddle_centred|--faces" "tap_saddle_imperial|--faces" "tap_flared|--faces" "tap_flared_member|--faces"
        "tap_flared_imperial|--faces" "tap_conical|--faces" "tap_conical_imperial|--faces" "tap_conical_wide|"
        "tap_twin|--faces" "tap_twin_oval|--faces" "tap_twin_skew|--faces" "tap_twin_skew_misses|"
        "tap_twin_imperial|--faces"
        "branch_stub_wrap|--faces" "branch_stub_halves|--faces" "branch_stub_overhang|--faces"
        # The blank: the top and the four walls (the cheeks less the main's segment) with eight flaps of 12,
        # less the panel's opening. Neighbouring flaps meet once at each inner corner.
        "branch_stub_panel|--faces --net 114018.6759"
        "branch_stub_imperial|--faces --net 160.2580")
    itemrun_shapes("${check}")
endforeach()
# D:d:L:angle:position:offset of the straight round taps, measured against two cylinders.
foreach(check "tap_straight|400:200:150:90:300:0" "tap_straight_45|400:200:150:45:300:50"
        "tap_straight_4|400:200:150:90:300:0 --pieces 4" "tap_straight_imperial|16:8:6:90:12:0")
    itemrun_checked("${check}" check_branch_taps.py cylinders)
endforeach()

# The radius elbow 1230, the angled transition 1281, the fitting on a curved seat 1327, the radiused boot
# 1299 and the radius offset through the harness's fitting 99105: golden summaries of the defaults and of
# the refusals, every drawing audited by ezdxf with closed and valid outlines and closing model faces, the
# developed edges, arcs and bend lines against closed forms (check_radius_fittings.py), and the item files
# read back byte-identical.
# kind and values of check_radius_fittings.py for a case that ran
function(radius_check name kind)
    itemrun_check(itemrun_${name}_closed_forms ${name} ${ITEMRUN_TESTS}/check_radius_fittings.py
        ${ITEMRUN_CASES}/${name} ${kind} ${ARGN})
    itemrun_shapes("${name}|--faces")
endfunction()

set(ELBOW_SIZES W1=400 D1=400 W2=200 D2=200 A=90 r=150 b=25 c=25)
itemrun_case(elbow 0 ${ITEMRUN_TESTS}/elbow.txt 1230 1)
radius_check(elbow elbow ${ELBOW_SIZES} d=100 form=0 heel=200)
itemrun_case(elbow_imperial 0 - 1230 1 --imperial)
radius_check(elbow_imperial elbow W1=16 D1=16 W2=8 D2=8 A=90 r=6 b=1 c=1 d=4 form=0 heel=8)
# Equal depths without an offset: flat cheeks whose arcs are the heel's and the throat's.
foreach(form 0 1 2)
    itemrun_case(elbow_flat_${form} 0 - 1230 1 3=400 9=1000000 o:0=${form})
    radius_check(elbow_flat_${form} elbow ${ELBOW_SIZES} D2=400 d=0 form=${form} heel=200)
endforeach()
# The plain elbow: equal widths and a computed heel, concentric with the throat; turned through 180 degrees.
itemrun_case(elbow_plain 0 - 1230 320 3=400)
radius_check(elbow_plain elbow ${ELBOW_SIZES} W2=400 D2=400 d=0 form=0)
itemrun_case(elbow_return 0 - 1230 320 3=400 4=180)
radius_check(elbow_return elbow ${ELBOW_SIZES} W2=400 D2=400 A=180 d=0 form=0)
itemrun_case(elbow_flipped 0 - 1230 1 o:11=1)
itemrun_shapes("elbow_flipped|--faces")
itemrun_case(elbow_onorm 0 - 1230 399)
itemrun_shapes("elbow_onorm|--faces")
# Tangents cannot turn through 180 degrees: parameter E (the angle) is refused.
itemrun_case(elbow_tangents_180 1 ${ITEMRUN_TESTS}/elbow-tangents-180.txt 1230 1 4=180 o:0=2)

set(OFFSET 99105 1 --seams=1)
set(OFFSET_SIZES W1=400 D1=300 W2=400 D2=300 L=1000 c1=100 c2=100)
itemrun_case(offset 0 ${ITEMRUN_TESTS}/offset.txt ${OFFSET})
radius_check(offset offset ${OFFSET_SIZES} e=200 rA=-1 closed=1)
itemrun_case(offset_imperial 0 - ${OFFSET} --imperial)
radius_check(offset_imperial offset W1=16 W2=16 L=40 c1=4 c2=4 e=8 rA=-1 closed=1 unit=1)
itemrun_case(offset_wider 0 - ${OFFSET} 2=500 7=150)
radius_check(offset_wider offset ${OFFSET_SIZES} W2=500 e=150 rA=-1 closed=1)
itemrun_case(offset_given 0 - ${OFFSET} 9=100 10=100)
radius_check(offset_given offset ${OFFSET_SIZES} e=200 rA=100)
itemrun_case(offset_equal 0 - ${OFFSET} 9=300 10=300 o:0=1)
radius_check(offset_equal offset ${OFFSET_SIZES} e=200 rA=300)
# A radius too large for the run: the other arc shrinks to R - r.
itemrun_case(offset_shortened 0 - ${OFFSET} 9=700 10=700)
radius_check(offset_shortened offset ${OFFSET_SIZES} e=200 rA=700 short=1)
# No offset: straight walls and a plain cheek; an offset so small that its sweep folds into the straight.
itemrun_case(offset_straight 0 - ${OFFSET} 7=0)
radius_check(offset_straight offset ${OFFSET_SIZES} e=0 rA=-1 arcs=0 box=1)
itemrun_case(offset_folded 0 - ${OFFSET} 7=0.001 9=50 10=50)
radius_check(offset_folded offset ${OFFSET_SIZES} e=0.001 rA=50 arcs=0)
itemrun_case(offset_sloped 0 - ${OFFSET} 3=200 8=80 9=150 10=150)
radius_check(offset_sloped offset ${OFFSET_SIZES} e=200 rA=150)
# Arcs that cannot be built: an offset past a quarter turn, equal radii too large, walls that cross.
itemrun_case(offset_past_quarter 1 - ${OFFSET} 7=1500)
itemrun_case(offset_equal_too_large 1 - ${OFFSET} 9=900 10=900 o:0=1)
itemrun_case(offset_crossing 1 ${ITEMRUN_TESTS}/offset-crossing.txt ${OFFSET} 0=300 2=50 7=-300 9=50 10=800)

set(TRANSITION_SIZES W1=600 D1=400 W2=600 D2=400 L=800 A=50 E1=100 E2=100 X=50 Y=50)
itemrun_case(transition 0 ${ITEMRUN_TESTS}/transition.txt 1281 1)
radius_check(transition transition ${TRANSITION_SIZES} B=20)
itemrun_case(transition_imperial 0 - 1281 1 --imperial)
radius_check(transition_imperial transition W1=24 D1=16 W2=24 D2=16 L=32 A=50 E1=4 E2=4 X=2 Y=2 B=20)
itemrun_case(transition_plane 0 - 1281 1 5=90 10=0)
radius_check(transition_plane transition ${TRANSITION_SIZES} A=90 B=0)
itemrun_case(transition_swapped 0 - 1281 1 o:0=1)
radius_check(transition_swapped transition ${TRANSITION_SIZES} B=20 swap=1)
itemrun_case(transition_back 0 - 1281 1 10=-15)
radius_check(transition_back transition ${TRANSITION_SIZES} B=-15)
itemrun_case(transition_depth 0 - 1281 1 9=-60 10=0)
radius_check(transition_depth transition ${TRANSITION_SIZES} Y=-60 B=0)
itemrun_case(transition_mirrored 0 - 1281 525 0=700 1=450 2=500 3=300 8=40)
radius_check(transition_mirrored transition ${TRANSITION_SIZES} W1=700 D1=450 W2=500 D2=300 X=40 mirrored=1)
itemrun_case(transition_b91 1 ${ITEMRUN_TESTS}/transition-b91.txt 1281 1 10=91)

set(SEAT_SIZES W=450 Lg=350 T=70 E=150 F=60 G=85 H=25 K=50)
itemrun_case(seat 0 ${ITEMRUN_TESTS}/seat.txt 1327 1)
radius_check(seat seat ${SEAT_SIZES})
itemrun_case(seat_imperial 0 - 1327 1 --imperial)
radius_check(seat_imperial seat W=18 Lg=14 T=2.8 E=6 F=2.4 G=3.4 H=1 K=2 unit=1)
itemrun_case(seat_turned 0 - 1327 1 o:0=1)
radius_check(seat_turned seat ${SEAT_SIZES} flip=1)
itemrun_case(seat_quarter 0 - 1327 1 1=500 4=85)
radius_check(seat_quarter seat ${SEAT_SIZES} Lg=500 F=85)
itemrun_case(seat_no_runs 0 - 1327 1 1=270)
radius_check(seat_no_runs seat ${SEAT_SIZES} Lg=270)
itemrun_case(seat_corner_too_large 1 - 1327 1 4=90)
itemrun_case(seat_too_short 1 - 1327 1 1=200)

set(BOOT_SIZES W=400 D=400 L=400 a=200 b=200 off=150 e=50 t=0 o0=0)
itemrun_case(boot 0 ${ITEMRUN_TESTS}/boot.txt 1299 1)
radius_check(boot boot ${BOOT_SIZES})
itemrun_case(boot_imperial 0 - 1299 1 --imperial)
radius_check(boot_imperial boot W=16 D=16 L=16 a=8 b=8 off=6 e=2 t=0 o0=0)
itemrun_case(boot_long 0 - 1299 1 2=600 o:0=10)
radius_check(boot_long boot ${BOOT_SIZES} L=600 o0=10)
itemrun_case(boot_opening 0 - 1299 1 2=600 7=60)
radius_check(boot_opening boot ${BOOT_SIZES} L=600 t=60)
itemrun_case(boot_flat 0 - 1299 1 4=400 5=0)
radius_check(boot_flat boot ${BOOT_SIZES} b=400 off=0)
itemrun_case(boot_too_short 1 - 1299 1 0=500)

foreach(name elbow elbow_flipped offset transition transition_mirrored seat boot)
    itemrun_readback(${name})
endforeach()

# The further rectangular classes' own cases.
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/itemrun_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/straight_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/bend_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/bullhead_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/component_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/shoe_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/angled_branch_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/double_transition_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/transitions/tests/angled_breeches_cases.cmake)
include(${CMAKE_SOURCE_DIR}/items/rectangular/tests/transition_offset_cases.cmake)

# The cable tray fittings.
include(${ITEMRUN_TESTS}/trays.cmake)

# The fittings with a kerf between their pieces, as TWMAIN's job gave them.
include(${ITEMRUN_TESTS}/kerf_cases.cmake)

# Every row of a new installation's catalogue.
include(${CMAKE_SOURCE_DIR}/programs/main/tests/catalogue_cases.cmake)

# No DXF file the tests write (these cases, the geometry's and the item model's drawings) holds a number
# that is not one. Only the folders of those fixtures are read: other tests write and remove drawings of
# their own while this one runs.
get_property(itemrun_case_fixtures GLOBAL PROPERTY ITEMRUN_CASE_FIXTURES)
add_test(NAME dxf_finite_numbers COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_dxf_numbers.py
    ${CMAKE_BINARY_DIR}/programs/itemrun/cases ${CMAKE_BINARY_DIR}/geometry ${CMAKE_BINARY_DIR}/items/model)
set_tests_properties(dxf_finite_numbers PROPERTIES
    FIXTURES_REQUIRED "${itemrun_case_fixtures};geometry_dxf;items_model_outputs")

# The round pieces through the harness's fitting 99104 (see HarnessRoundPieces.h): the cone 400 to 200 over
# 300 (collars 30), a gored bend of 300 on a throat radius of 150 through 90 degrees in 5 segments
# (extensions 50), an oval bend, the tap of 150 on a flat wall (100 long) and the oval body, in millimetres
# and in inches. Golden summaries of a few; every drawing audited by ezdxf and every outline closed and
# valid by shapely, every model face closing; the cone's arcs, the rings and the seam pieces, the full
# cone's sectors, the tap's opening and the strips against their closed forms (check_round_pieces.py).
set(PIECES 99104 1)
itemrun_case(round_cone 0 ${ITEMRUN_TESTS}/round-cone.txt ${PIECES})
itemrun_case(round_cone_rings 0 - ${PIECES} o:4=3)
itemrun_case(round_cone_pieces 0 - ${PIECES} o:1=1 o:2=3)
itemrun_case(round_cone_full 0 - ${PIECES} 1=0 o:2=3)
# Equal ends are a surface, never a cone.
itemrun_case(round_cone_cylinder 0 - ${PIECES} 1=400)
# 20 long: a sector of 353 degrees leaves no room for the seam's two allowances (message 2324).
itemrun_case(round_cone_seam_tight 1 - ${PIECES} 2=20)
itemrun_case(round_cone_imperial 0 - ${PIECES} --imperial)
set(GORED ${PIECES} o:0=1 0=300 3=300)
itemrun_case(gored_bend 0 - ${GORED})
itemrun_case(gored_bend_two 0 - ${GORED} 9=2)
itemrun_case(gored_bend_one 1 - ${GORED} 9=1)
itemrun_case(gored_bend_strips 0 ${ITEMRUN_TESTS}/gored-bend-strips.txt ${GORED} o:5=1 o:2=4)
itemrun_case(gored_bend_marks 0 - ${GORED} o:6=3 o:2=2)
itemrun_case(gored_bend_reducing 0 - ${PIECES} o:0=1 0=400 3=200 6=60)
# A full turn without extensions closes on itself, in both loft styles.
itemrun_case(gored_bend_ring 0 - ${GORED} 6=360 7=0 8=0 9=9)
itemrun_case(gored_bend_ring_loft0 0 - ${GORED} 6=360 7=0 8=0 9=9 o:7=0)
itemrun_case(gored_bend_imperial 0 - ${PIECES} o:0=1 0=12 3=12 o:5=1 o:2=4 --imperial)
# Its inlet on a main of 600, the branch of a tap 100 long: the first segment, or each strip, runs down to
# the saddle.
itemrun_case(gored_bend_on_tap 0 - ${GORED} o:1=1 o:2=2)
itemrun_case(gored_bend_on_tap_strips 0 - ${GORED} o:1=1 o:5=1 o:2=4)
# The oval bends keep their depth: their flats stay flat faces.
itemrun_case(oval_bend 0 - ${PIECES} o:0=2 0=600 1=300 3=450 4=300)
itemrun_case(oval_bend_flat_sides 0 - ${PIECES} o:0=2 0=600 1=300 3=600 4=300 o:1=1)
itemrun_case(oval_bend_imperial 0 - ${PIECES} o:0=2 0=24 1=12 3=18 4=12 --imperial)
set(FLAT_TAP ${PIECES} o:0=3 0=150 2=100)
itemrun_case(flat_wall_tap 0 - ${FLAT_TAP})
itemrun_case(flat_wall_tap_60 0 - ${FLAT_TAP} 6=60)
itemrun_case(flat_wall_boot 0 ${ITEMRUN_TESTS}/flat-wall-boot.txt ${FLAT_TAP} 6=45 o:1=1)
itemrun_case(flat_wall_boot_90 0 - ${FLAT_TAP} o:1=1)
# A tap lying in the wall is refused (message 351 names the angle).
itemrun_case(flat_wall_tap_lying 1 - ${FLAT_TAP} 6=0)
itemrun_case(flat_wall_boot_imperial 0 - ${PIECES} o:0=3 0=6 2=4 6=45 o:1=1 --imperial)
set(OVAL_BODY ${PIECES} o:0=4 0=600 1=300 3=400 4=200)
itemrun_case(oval_body 0 - ${OVAL_BODY})
itemrun_case(oval_body_two 0 - ${OVAL_BODY} o:2=2)
# Four pieces titled by where they start; no extensions: collar records in place of the strips.
itemrun_case(oval_body_four 0 ${ITEMRUN_TESTS}/oval-body-four.txt ${OVAL_BODY} o:2=4 7=0 8=0)
itemrun_case(oval_body_imperial 0 - ${PIECES} o:0=4 0=24 1=12 3=16 4=8 o:2=2 --imperial)
# The other forms in inches (the scratch seams' allowances 1 and 0.32 inches).
itemrun_case(round_cone_rings_imperial 0 - ${PIECES} o:4=3 --imperial)
itemrun_case(round_cone_pieces_imperial 0 - ${PIECES} o:1=1 o:2=3 --imperial)
itemrun_case(round_cone_full_imperial 0 - ${PIECES} 1=0 o:2=3 --imperial)
itemrun_case(gored_bend_segments_imperial 0 - ${PIECES} o:0=1 0=12 3=12 --imperial)
itemrun_case(oval_bend_flat_sides_imperial 0 - ${PIECES} o:0=2 0=24 1=12 3=24 4=12 o:1=1 --imperial)
itemrun_case(flat_wall_tap_imperial 0 - ${PIECES} o:0=3 0=6 2=4 --imperial)
itemrun_case(flat_wall_tap_60_imperial 0 - ${PIECES} o:0=3 0=6 2=4 6=60 --imperial)

foreach(check
        "round_cone|--faces" "round_cone_rings|--faces" "round_cone_pieces|--faces" "round_cone_full|--faces"
        "round_cone_cylinder|--faces" "round_cone_seam_tight|" "round_cone_imperial|--faces"
        "gored_bend|--faces" "gored_bend_two|--faces" "gored_bend_one|" "gored_bend_strips|--faces"
        "gored_bend_marks|--faces" "gored_bend_reducing|--faces" "gored_bend_ring|--faces"
        "gored_bend_ring_loft0|--faces" "gored_bend_imperial|--faces" "gored_bend_on_tap|--faces"
        "gored_bend_on_tap_strips|--faces"
        "oval_bend|--faces" "oval_bend_flat_sides|--faces" "oval_bend_imperial|--faces"
        "flat_wall_tap|--faces" "flat_wall_tap_60|--faces" "flat_wall_boot|--faces" "flat_wall_boot_90|--faces"
        "flat_wall_tap_lying|" "flat_wall_boot_imperial|--faces"
        "oval_body|--faces" "oval_body_two|--faces" "oval_body_four|--faces" "oval_body_imperial|--faces"
        "round_cone_rings_imperial|--faces" "round_cone_pieces_imperial|--faces" "round_cone_full_imperial|--faces"
        "gored_bend_segments_imperial|--faces" "oval_bend_flat_sides_imperial|--faces"
        "flat_wall_tap_imperial|--faces" "flat_wall_tap_60_imperial|--faces")
    itemrun_shapes("${check}")
endforeach()

# name|closed-form arguments
foreach(check
        "round_cone|cone 400:200:300" "round_cone_rings|cone 400:200:300 --rings 3"
        "round_cone_pieces|cone 400:200:300 --pieces 3"
        # The harness's seam 1 is the Pittsburgh seam, 25 and 8: the full cone's allowance is 25.
        "round_cone_full|cone 400:0:300 --pieces 3 --full --allowance 25"
        "round_cone_imperial|cone 16:8:12"
        "gored_bend_strips|strips 300:150:90:5:50:50 --pieces 4"
        "gored_bend_imperial|strips 12:6:90:5:2:2 --pieces 4"
        "flat_wall_tap|tap 150:100:90:0" "flat_wall_tap_60|tap 150:100:60:0" "flat_wall_boot|tap 150:100:45:1"
        "flat_wall_boot_90|tap 150:100:90:1" "flat_wall_boot_imperial|tap 6:4:45:1"
        "round_cone_rings_imperial|cone 16:8:12 --rings 3" "round_cone_pieces_imperial|cone 16:8:12 --pieces 3"
        "round_cone_full_imperial|cone 16:0:12 --pieces 3 --full --allowance 1"
        "flat_wall_tap_imperial|tap 6:4:90:0" "flat_wall_tap_60_imperial|tap 6:4:60:0")
    itemrun_checked("${check}" check_round_pieces.py closed_form)
endforeach()

# The branches on a cone 400 to 200 over 300 (the reducer taps, the straight, offset, shoe and centred
# branches) and the angled stub on a round main of 400: a branch of 100, 150 long unless a case says
# otherwise. Every drawing audited, every outline closed and valid, the model's faces closing; the opening
# each cuts in the main's development against the saddle unrolled independently, the one blanks' girth
# (the harness's seam: 25 and 8).
set(CONE_TAPS ${PIECES} 4=100 5=150)
# Centred: position (300 - 100) / 2.
itemrun_case(reducer_tap 0 - ${CONE_TAPS} o:0=5)
itemrun_case(reducer_tap_60 0 - ${CONE_TAPS} o:0=5 6=60 10=80)
# Equal ends: the straight tap's stub on a round main.
itemrun_case(reducer_tap_cylinder 0 - ${CONE_TAPS} o:0=5 1=400)
# A branch lying in the cone is refused (message 351 names the angle).
itemrun_case(reducer_tap_lying 1 - ${CONE_TAPS} o:0=5 6=0)
itemrun_case(reducer_tap_imperial 0 - ${PIECES} o:0=5 4=4 5=6 --imperial)
set(ELBOW_TAP ${CONE_TAPS} o:0=6 5=250 8=60)
itemrun_case(reducer_elbow_tap 0 - ${ELBOW_TAP})
itemrun_case(reducer_elbow_tap_60 0 - ${ELBOW_TAP} 6=60)
itemrun_case(reducer_elbow_blank 0 - ${ELBOW_TAP} o:1=1)
itemrun_case(reducer_elbow_blank_imperial 0 - ${PIECES} o:0=6 o:1=1 4=4 5=10 8=2 --imperial)
itemrun_case(cone_branch 0 - ${CONE_TAPS} o:0=7 10=100)
itemrun_case(cone_branch_leaning 0 - ${CONE_TAPS} o:0=7 10=60 6=70)
itemrun_case(cone_branch_offset 0 - ${CONE_TAPS} o:0=7 o:1=1 3=350 10=100)
itemrun_case(cone_branch_shoe 0 - ${CONE_TAPS} o:0=7 o:1=2 o:3=30 10=100)
itemrun_case(cone_branch_centred 0 - ${CONE_TAPS} o:0=7 o:1=3)
# Its far foot beyond the cone's end: refused (message 2324).
itemrun_case(cone_branch_past_the_end 1 - ${CONE_TAPS} o:0=7 10=250)
itemrun_case(cone_branch_imperial 0 - ${PIECES} o:0=7 4=4 5=6 10=4 --imperial)
set(ANGLED_STUB ${PIECES} o:0=8 4=100 5=300 6=60 7=80 10=200)
itemrun_case(angled_stub 0 - ${ANGLED_STUB})
itemrun_case(angled_stub_strip 0 - ${ANGLED_STUB} o:1=1)
itemrun_case(angled_stub_square 0 - ${ANGLED_STUB} 6=90)
# Turned half round the main (underneath): the same stub and opening, the model turned with it.
itemrun_case(angled_stub_turned 0 - ${ANGLED_STUB} o:3=180)
itemrun_case(angled_stub_imperial 0 - ${PIECES} o:0=8 4=4 5=12 6=60 7=3 10=8 --imperial)
# The other forms in inches.
itemrun_case(reducer_elbow_tap_imperial 0 - ${PIECES} o:0=6 4=4 5=10 8=2 --imperial)
itemrun_case(cone_branch_offset_imperial 0 - ${PIECES} o:0=7 o:1=1 4=4 5=6 3=14 10=4 --imperial)
itemrun_case(cone_branch_shoe_imperial 0 - ${PIECES} o:0=7 o:1=2 o:3=30 4=4 5=6 10=4 --imperial)
itemrun_case(cone_branch_centred_imperial 0 - ${PIECES} o:0=7 o:1=3 4=4 5=6 --imperial)
itemrun_case(angled_stub_strip_imperial 0 - ${PIECES} o:0=8 o:1=1 4=4 5=12 6=60 7=3 10=8 --imperial)
itemrun_case(angled_stub_turned_imperial 0 - ${PIECES} o:0=8 o:3=90 4=4 5=12 6=60 7=3 10=8 --imperial)
# The model of a branch of 150 standing square on the cone, its end 350 above the cone's axis (extension
# 50): on the cone, across its axis by 40, on a straight main without an extension, in inches; its end
# inside the cone is refused. The cone develops; every face of the two closes.
set(REDUCER_MODEL ${PIECES} o:0=9 4=150 5=350 7=50)
itemrun_case(reducer_model 0 - ${REDUCER_MODEL})
itemrun_case(reducer_model_offset 0 - ${REDUCER_MODEL} 10=40)
itemrun_case(reducer_model_cylinder 0 - ${REDUCER_MODEL} 1=400 7=0)
itemrun_case(reducer_model_low 1 - ${REDUCER_MODEL} 5=150)
itemrun_case(reducer_model_imperial 0 - ${PIECES} o:0=9 4=6 5=14 7=2 --imperial)

foreach(check
        "reducer_tap|--faces" "reducer_tap_60|--faces" "reducer_tap_cylinder|--faces" "reducer_tap_lying|"
        "reducer_tap_imperial|--faces" "reducer_elbow_tap|--faces" "reducer_elbow_tap_60|--faces"
        "reducer_elbow_blank|--faces" "cone_branch|--faces" "cone_branch_leaning|--faces"
        "cone_branch_offset|--faces" "cone_branch_shoe|--faces" "cone_branch_centred|--faces"
        "cone_branch_past_the_end|" "cone_branch_imperial|--faces" "angled_stub|--faces"
        "angled_stub_strip|--faces" "angled_stub_square|--faces" "reducer_elbow_blank_imperial|--faces"
        "angled_stub_imperial|--faces" "reducer_elbow_tap_imperial|--faces" "cone_branch_offset_imperial|--faces"
        "cone_branch_shoe_imperial|--faces" "cone_branch_centred_imperial|--faces"
        "angled_stub_strip_imperial|--faces" "angled_stub_turned|--faces" "angled_stub_turned_imperial|--faces"
        "reducer_model|--faces" "reducer_model_offset|--faces"
        "reducer_model_cylinder|--faces" "reducer_model_low|" "reducer_model_imperial|--faces")
    itemrun_shapes("${check}")
endforeach()

# name|closed-form arguments (D1:D2:L:d:b:near foot)
foreach(check
        "reducer_tap|saddle 400:200:300:100:90:100 --along-axis"
        "reducer_tap_60|saddle 400:200:300:100:60:80 --along-axis"
        "reducer_tap_cylinder|saddle 400:400:300:100:90:100 --along-axis"
        "reducer_tap_imperial|saddle 16:8:12:4:90:4 --along-axis"
        "cone_branch|saddle 400:200:300:100:90:100" "cone_branch_leaning|saddle 400:200:300:100:70:60"
        "cone_branch_imperial|saddle 16:8:12:4:90:4"
        "angled_stub|saddle 400:400:300:100:60:200" "angled_stub_square|saddle 400:400:300:100:90:200"
        "angled_stub_imperial|saddle 16:16:12:4:60:8" "angled_stub_turned|saddle 400:400:300:100:60:200"
        "angled_stub_turned_imperial|saddle 16:16:12:4:60:8"
        "reducer_elbow_blank|blank 100:33" "angled_stub_strip|blank 100:33"
        "angled_stub_strip_imperial|blank 4:1.32" "reducer_model|cone 400:200:300"
        "reducer_model_imperial|cone 16:8:12")
    itemrun_checked("${check}" check_round_pieces.py closed_form)
endforeach()
foreach(case reducer_tap reducer_elbow_blank cone_branch_shoe angled_stub_strip gored_bend_on_tap_strips)
    itemrun_readback(${case})
endforeach()

# An item file whose first block claims a part length of 0 is refused and the file left alone.
add_test(NAME itemrun_zeroed_length
    COMMAND sh ${ITEMRUN_TESTS}/itemrun-zeroed-length.sh ${CMAKE_BINARY_DIR} ${WINERUN})

# Every item file below the new installation's catalogue, whichever make_database wrote there when the test
# runs, read by the harness and written again byte-identical.
add_test(NAME catalogue_files_read_back
    COMMAND bash ${ITEMRUN_TESTS}/catalogue-read-back.sh ${CMAKE_BINARY_DIR} ${WINERUN})
set_tests_properties(catalogue_files_read_back PROPERTIES TIMEOUT 600)

# The parts that stiffener and damper records add.
include(${ITEMRUN_TESTS}/attachment_cases.cmake)
