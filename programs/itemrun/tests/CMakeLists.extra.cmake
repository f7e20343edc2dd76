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

# No DXF file the tests write (these cases, the geometry's and the item model's drawings) holds a number
# that is not one.
get_property(itemrun_case_fixtures GLOBAL PROPERTY ITEMRUN_CASE_FIXTURES)
add_test(NAME dxf_finite_numbers COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_dxf_numbers.py ${CMAKE_BINARY_DIR})
set_tests_properties(dxf_finite_numbers PROPERTIES
    FIXTURES_REQUIRED "${itemrun_case_fixtures};geometry_dxf;items_model_outputs")
