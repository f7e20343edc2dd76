# The harness checked end to end on its own plate: golden summaries, the drawing read and audited by ezdxf
# and measured by shapely, the item file read back byte-identical, and the refusals.
set(ITEMRUN_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
set(ITEMRUN_CASES ${CMAKE_BINARY_DIR}/programs/itemrun/cases)

# name, expected exit code, golden summary (- none), itemrun's arguments
function(itemrun_case name code golden)
    add_test(NAME itemrun_${name}
        COMMAND bash ${ITEMRUN_TESTS}/itemrun-case.sh ${CMAKE_BINARY_DIR} ${name} ${code} ${golden} ${WINERUN}
                -- ${ARGN})
    set_tests_properties(itemrun_${name} PROPERTIES FIXTURES_SETUP itemrun_${name} TIMEOUT 120)
    set_property(GLOBAL APPEND PROPERTY ITEMRUN_CASE_FIXTURES itemrun_${name})
endfunction()

# The shapes of a case checked by check_fitting_parts.py: "name|checker arguments" (none: the audits, and
# closed and valid outlines).
function(itemrun_shapes check)
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 arguments)
    separate_arguments(arguments)
    add_test(NAME itemrun_${name}_shapes
        COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_fitting_parts.py ${ITEMRUN_CASES}/${name} ${arguments})
    set_tests_properties(itemrun_${name}_shapes PROPERTIES FIXTURES_REQUIRED itemrun_${name})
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

add_test(NAME itemrun_plate_dxf
    COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_parts_dxf.py ${ITEMRUN_CASES}/plate/parts.dxf 19914.16 CT)
# The plate's model as 3DFACE entities, read by ezdxf face by face; the invalid plate's file without any.
add_test(NAME itemrun_plate_model_dxf
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_model_dxf.py
            ${ITEMRUN_TESTS}/plate-model.txt ${ITEMRUN_CASES})
set_tests_properties(itemrun_plate_model_dxf PROPERTIES FIXTURES_REQUIRED "itemrun_plate;itemrun_plate_invalid")
add_test(NAME itemrun_plate_readback
    COMMAND bash ${ITEMRUN_TESTS}/itemrun-readback.sh ${CMAKE_BINARY_DIR} plate ${WINERUN})
set_tests_properties(itemrun_plate_dxf itemrun_plate_readback PROPERTIES FIXTURES_REQUIRED itemrun_plate)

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
    add_test(NAME itemrun_strips_${name}_dxf
        COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_parts_dxf.py ${ITEMRUN_CASES}/strips_${name}/parts.dxf
                ${area} CT)
    set_tests_properties(itemrun_strips_${name}_dxf PROPERTIES FIXTURES_REQUIRED itemrun_strips_${name})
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
# Two openings of 100 on a run of 300; with the seam at 90 degrees the first one straddles the seam.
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
        "round_openings_seam|--parts 300x${GIRTH} --net 361283.1553 --holes 0:150:0,0:150:${GIRTH},0:150:628.3185307"
        "taper|--taper 500:100:100:-100,100,200,50"
        "taper_imperial|--taper 20:4:4:-4,4,8,2"
        "taper_flat_opposite|--parts 702.4937811x500,700x400,702.4937811x500,700x400"
        "taper_one_piece|--parts 700x1300,700x500"
        "round_from_section|--parts 2450x${GIRTH}" "round_no_section|" "taper_centred|" "taper_angle|"
        "taper_angle_0|" "taper_angle_90|" "taper_sheets|--parts 700x1300,709.9019514x500")
    itemrun_shapes("${check}")
endforeach()
foreach(name round_straight taper wrap_0)
    add_test(NAME itemrun_${name}_readback
        COMMAND bash ${ITEMRUN_TESTS}/itemrun-readback.sh ${CMAKE_BINARY_DIR} ${name} ${WINERUN})
    set_tests_properties(itemrun_${name}_readback PROPERTIES FIXTURES_REQUIRED itemrun_${name})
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
include(${CMAKE_SOURCE_DIR}/items/transitions/tests/itemrun_cases.cmake)

# No DXF file the tests write (these cases, the geometry's and the item model's drawings) holds a number
# that is not one.
get_property(itemrun_case_fixtures GLOBAL PROPERTY ITEMRUN_CASE_FIXTURES)
add_test(NAME dxf_finite_numbers COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_dxf_numbers.py ${CMAKE_BINARY_DIR})
set_tests_properties(dxf_finite_numbers PROPERTIES
    FIXTURES_REQUIRED "${itemrun_case_fixtures};geometry_dxf;items_model_outputs")
