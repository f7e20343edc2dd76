# The cable tray fittings (model-only items): every class in each construction and pattern variant, metric
# and imperial, with their end marks; the cases their descriptions single out; refusals. check_tray_models.py
# reads what each case wrote with ezdxf: no flat parts, the ends and their sizes, an audited model whose
# faces close, its box and its end marks against the closed forms of the dimensions.

# Each construction of each class, and the tee flat (879) and turned: name|class pattern [values], run in
# metric and in imperial units.
set(TRAY_CONSTRUCTIONS
    "tray_bend|1348 1" "tray_bend_ladder|1348 1 o:1=1" "tray_bend_box|1348 1 o:1=2" "tray_bend_basket|1348 1 o:1=3"
    "tray_bend_rods|1348 1 o:1=4"
    "tray_tee|1349 1" "tray_tee_ladder|1349 1 o:0=1" "tray_tee_box|1349 1 o:0=2" "tray_tee_basket|1349 1 o:0=3"
    "tray_tee_flat|1349 879" "tray_tee_flat_ladder|1349 879 o:0=1" "tray_tee_flat_box|1349 879 o:0=2"
    "tray_tee_flat_basket|1349 879 o:0=3"
    "tray_reducer|1351 1" "tray_reducer_ladder|1351 1 o:1=1" "tray_reducer_box|1351 1 o:1=2"
    "tray_reducer_basket|1351 1 o:1=3"
    "tray_vertical|1350 1" "tray_vertical_ladder|1350 1 o:1=1" "tray_vertical_box|1350 1 o:1=2"
    "tray_offset|1356 1" "tray_offset_rods|1356 1 o:1=1" "tray_offset_box|1356 1 o:1=2"
    "tray_cross|1338 1" "tray_cross_ladder|1338 1 o:1=1" "tray_cross_box|1338 1 o:1=2")

# The cases the fittings' descriptions single out, in metric units.
set(TRAY_VARIANTS
    # Two rungs: the bend's end rungs only, its end baskets joined by three rods; a square bend's last rung.
    "tray_bend_two_rungs|1348 1 o:0=2 o:1=1" "tray_bend_rods_two|1348 1 o:0=2 o:1=4" "tray_bend_square|1348 1 2=90 o:1=1"
    # Outer walls of three and two flat faces, a flat inner wall.
    "tray_bend_three_faces|1348 1 2=90 o:3=1" "tray_bend_45_three_faces|1348 1 2=45 o:2=1 o:3=1 o:1=2"
    # The tee's branch not given; without extensions; up; with its bottom patterns, lines and slots.
    "tray_tee_branch_not_given|1349 1 2=1000000" "tray_tee_no_extensions|1349 879 4=0 o:0=2" "tray_tee_up|1349 1 o:2=1"
    "tray_tee_lines|1349 879 o:3=1" "tray_tee_slots|1349 1 o:0=2 o:3=2 o:4=20 o:5=60"
    "tray_tee_flat_corners|1349 1 o:1=1 o:0=2"
    # The reducer's slope worked out; one side straight; equal widths; a lower narrow end in a closed box.
    "tray_reducer_calculated|1351 1 o:2=1" "tray_reducer_calculated_ladder|1351 1 o:2=1 o:1=1"
    "tray_reducer_side_two|1351 1 o:0=1 o:1=1" "tray_reducer_side_one|1351 1 o:0=2 o:1=2"
    "tray_reducer_equal|1351 1 2=600 o:1=1" "tray_reducer_step|1351 1 14=100 o:1=2" "tray_reducer_lines|1351 1 o:3=1"
    # The vertical bend: square with b 250, two rungs, no inner radius, up.
    "tray_vertical_square|1350 1 2=90 o:1=1" "tray_vertical_two_rungs|1350 1 2=90 o:0=2 o:1=1"
    "tray_vertical_no_radius|1350 1 3=0" "tray_vertical_no_radius_box|1350 1 3=0 o:1=2" "tray_vertical_up|1350 1 o:2=1"
    "tray_vertical_up_ladder|1350 1 o:2=1 o:1=1"
    # The offset straight, stepping up and down with mitred joints, and out of the bend's reach.
    "tray_offset_straight|1356 1 2=1000 3=0" "tray_offset_up|1356 1 2=1000 3=200 o:1=2"
    "tray_offset_down|1356 1 2=1000 3=-200 o:1=2" "tray_offset_down_rods|1356 1 2=1000 3=-200 o:1=1"
    "tray_offset_unreachable|1356 1 2=150 o:1=2"
    # The cross without extensions, with flat corners, with its bottom pattern.
    "tray_cross_no_extensions|1338 1 3=0" "tray_cross_flat|1338 1 o:0=1 o:1=2" "tray_cross_slots|1338 1 o:2=2 o:3=20 o:4=60")

# Connector solids off: the faces of the twin case, no end marks. name|twin|class pattern [values]
set(TRAY_PLAIN "tray_bend_plain|tray_bend|1348 1" "tray_cross_ladder_plain|tray_cross_ladder|1338 1 o:1=1")

# The summaries that pin each class's newest parameter set, its ends and its model's counts.
set(TRAY_GOLDEN tray_bend tray_bend_imperial tray_tee tray_tee_flat tray_reducer tray_reducer_imperial
    tray_reducer_calculated tray_vertical tray_offset tray_cross)

set(TRAY_CHECKS)
function(tray_case name)
    list(FIND TRAY_GOLDEN ${name} listed)
    set(golden -)
    if(NOT listed EQUAL -1)
        string(REPLACE "_" "-" file ${name})
        set(golden ${ITEMRUN_TESTS}/${file}.txt)
    endif()
    itemrun_case(${name} 0 ${golden} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TRAY_FIXTURES itemrun_${name})
endfunction()

foreach(entry ${TRAY_CONSTRUCTIONS} ${TRAY_VARIANTS})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 arguments)
    separate_arguments(arguments)
    tray_case(${name} ${arguments} --end-solids)
    list(APPEND TRAY_CHECKS ${name}:ends)
endforeach()
foreach(entry ${TRAY_CONSTRUCTIONS})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 arguments)
    separate_arguments(arguments)
    tray_case(${name}_imperial ${arguments} --end-solids --imperial)
    list(APPEND TRAY_CHECKS ${name}_imperial:ends)
endforeach()
foreach(entry ${TRAY_PLAIN})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 twin)
    list(GET entry 2 arguments)
    separate_arguments(arguments)
    tray_case(${name} ${arguments})
    list(APPEND TRAY_CHECKS ${name}:same=${twin})
endforeach()

get_property(tray_fixtures GLOBAL PROPERTY TRAY_FIXTURES)
add_test(NAME itemrun_trays_models
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/further/tests/check_tray_models.py ${ITEMRUN_CASES}
            ${TRAY_CHECKS})
set_tests_properties(itemrun_trays_models PROPERTIES FIXTURES_REQUIRED "${tray_fixtures}")

# Refused: a pitch of 0, a bend of 0 and of 180 degrees name their parameters; nothing is built.
itemrun_case(tray_bend_no_pitch 1 ${ITEMRUN_TESTS}/tray-bend-no-pitch.txt 1348 1 11=0 o:1=3)
itemrun_case(tray_bend_angle_0 1 - 1348 1 2=0)
itemrun_case(tray_vertical_angle_180 1 - 1350 1 2=180)

# Every class's record read back and written again byte-identical.
foreach(name tray_bend_45_three_faces tray_tee_up tray_reducer_step tray_vertical_up tray_offset_down tray_cross_slots)
    itemrun_readback(${name})
endforeach()
