# The rectangular bend (1005) through itemrun (included by the harness's tests, whose itemrun_case it uses):
# every pattern with its defaults, in millimetres and in inches, audited by ezdxf, every outline closed and
# valid and every model face closing; the closed forms of check_bends.py on the cases that show them (the
# heel radius and runs, the cheek's area, the throat and heel strip lengths, the strips' fallback, the
# splitter blanks and hole rows, the air turn rail); the refusals named by the angle's letter; the item
# files read back byte-identical.
set(BEND_TESTS ${CMAKE_SOURCE_DIR}/items/rectangular/tests)

# Each pattern of a class with its defaults, in millimetres and in inches: audits, outlines and faces.
function(rectangular_pattern_cases prefix class)
    foreach(pattern ${ARGN})
        itemrun_case(${prefix}_${pattern} 0 - ${class} ${pattern})
        itemrun_case(${prefix}_${pattern}_imperial 0 - ${class} ${pattern} --imperial)
        itemrun_shapes("${prefix}_${pattern}|--faces")
        itemrun_shapes("${prefix}_${pattern}_imperial|--faces")
    endforeach()
endfunction()

rectangular_pattern_cases(bend 1005 1 3 4 17 20 22 23 250 251 354 420 421 422 423 424 425 426 427 428 429 430 431
    526 761 819 878)
itemrun_readback(bend_1)
itemrun_readback(bend_761)

# W = W2 = 600, r 100, A 90, the heel computed (700): golden summary and the closed forms.
itemrun_case(bend_equal 0 ${BEND_TESTS}/golden/bend.txt 1005 1 2=600 7=1000000)
itemrun_case(bend_equal_imperial 0 - 1005 1 0=24 1=16 2=24 4=4 5=4 6=4 7=1000000 --imperial)
itemrun_case(bend_wider 0 - 1005 1 2=800 7=1000000)
itemrun_case(bend_return 0 - 1005 1 2=600 3=180 7=1000000)
itemrun_case(bend_return_wider 0 - 1005 1 2=800 3=180 7=1000000)
itemrun_case(bend_acute 0 - 1005 1 2=700 3=30 7=1000000)
itemrun_case(bend_square 0 - 1005 1 2=600 6=0 7=0 o:4=40)
itemrun_case(bend_one_piece 0 - 1005 1 2=600 6=0 7=0 o:13=1)
itemrun_case(bend_strip_fits 0 - 1005 1 2=600 7=1000000 o:19=2 --sheets=1000x2000)
itemrun_case(bend_strip_falls_back 0 - 1005 1 2=600 7=1000000 o:19=2 --sheets=1000x1000)
itemrun_case(bend_two_strips 0 - 1005 1 2=600 7=1000000 o:19=1)
itemrun_case(bend_split_throat 0 - 1005 1 2=600 7=1000000 o:3=1)
# Two splitters at 200 and 400 on the 600-wide bend: their blanks, vane lines and hole rows (end distance
# 25, pitch at most 100, holes of 5); a record without a blank; a pitch of 0 draws the lines only.
itemrun_case(bend_splitters 0 - 1005 1 2=600 7=1000000 --splitter=0,20,10,100,5,25,1,0/200,400)
itemrun_case(bend_splitters_imperial 0 - 1005 1 0=24 1=16 2=24 4=4 5=4 6=4 7=1000000 --imperial
    --splitter=0,0.8,0.4,4,0.2,1,1,0/8,16)
itemrun_case(bend_splitters_no_blank 0 - 1005 1 2=600 7=1000000 --splitter=0,20,10,100,5,25,0,0/200,400)
itemrun_case(bend_splitters_no_pitch 0 - 1005 1 2=600 7=1000000 --splitter=0,20,10,0,5,25,1,0/200,400)
# Air turns on the square-throat bend (pattern 20): rail holes of 6 every 35 along a rail of 849.71
# (25 stations, the two end ones left out: the rest 9.71 is below two holes), vane holes, and no holes.
itemrun_case(bend_airturns 0 - 1005 20 2=600 --airturn=50,-1002,6,35,0,0)
itemrun_case(bend_airturns_vanes 0 - 1005 20 2=600 --airturn=50,5,-1002,0,0,0)
itemrun_case(bend_airturns_none 0 - 1005 20 2=600 --airturn=50,-1002,-1002,0,0,0)
itemrun_case(bend_airturns_imperial 0 - 1005 20 0=24 1=16 2=24 4=4 5=4 --imperial --airturn=2,-1002,0.25,1.4,0,0)

# The rectangular fittings' closed-form checks: "name|values" each, measured by the script named. The
# arguments are read one by one: a value list inside one (a variable's) keeps its place.
function(rectangular_closed_forms script)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 1 ${last})
        string(REPLACE "|" ";" check "${ARGV${i}}")
        list(GET check 0 name)
        list(SUBLIST check 1 -1 values)
        string(JOIN " " values ${values})
        separate_arguments(values)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${script} ${ITEMRUN_CASES}/${name} ${values})
    endforeach()
endfunction()

set(EQUAL 600 600 400 90 100 100 100)
rectangular_closed_forms(${BEND_TESTS}/check_bends.py
        "bend_equal|${EQUAL}"
        "bend_equal_imperial|24 24 16 90 4 4 4"
        "bend_wider|600 800 400 90 100 100 100"
        "bend_return|600 600 400 180 100 100 100"
        "bend_return_wider|600 800 400 180 100 100 100"
        "bend_acute|600 700 400 30 100 100 100"
        "bend_square|600 600 400 90 0 100 100 --heel 0 --extra 40"
        "bend_one_piece|600 600 400 90 0 100 100 --heel 0 --strips panel"
        "bend_strip_fits|${EQUAL}"
        "bend_strip_falls_back|${EQUAL} --strips two"
        "bend_two_strips|${EQUAL} --strips two"
        "bend_split_throat|${EQUAL} --split"
        "bend_splitters|${EQUAL} --splitters 200,400:0.6:20:10:0 --holes 26"
        "bend_splitters_no_blank|${EQUAL} --splitters 200,400:0.6:20:10:0 --blankless --holes 26"
        "bend_splitters_no_pitch|${EQUAL} --splitters 200,400:0.6:20:10:0 --holes 0"
        "bend_airturns|600 600 400 90 0 100 100 --heel 0 --rail 600,600:23 --holes 46"
        "bend_airturns_none|600 600 400 90 0 100 100 --heel 0 --holes 0")

# An angle of 0 or 181 is refused, named by its letter (D).
foreach(angle 0 181)
    itemrun_case(bend_angle_${angle} 1 - 1005 1 3=${angle})
    set_tests_properties(itemrun_bend_angle_${angle} PROPERTIES
        PASS_REGULAR_EXPRESSION "Dimension D is not valid.*: exit 1 as expected")
endforeach()
# A heel radius larger than the bend takes (its heel runs below 0) is refused, never drawn open.
itemrun_case(bend_heel_too_large 1 - 1005 1 2=600 7=900)
set_tests_properties(itemrun_bend_heel_too_large PROPERTIES
    PASS_REGULAR_EXPRESSION "The dimensions of this item are not valid.*: exit 1 as expected")

# Both thickness passes (the splitter blanks of the first, titled with it), a double wall, and the ends as
# connector solids in the model.
itemrun_case(bend_thickness 0 - 1005 1 2=600 7=1000000 --thickness --splitter=0,20,10,100,5,25,1,0/200,400)
itemrun_case(bend_double_wall 0 - 1005 1 --double-wall)
itemrun_case(bend_end_solids 0 - 1005 1 --end-solids)
itemrun_case(bullhead_end_solids 0 - 1218 1 --end-solids)
foreach(name bend_thickness bend_double_wall bend_end_solids bullhead_end_solids)
    itemrun_shapes("${name}|--faces")
endforeach()
