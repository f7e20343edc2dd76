# The bought-in components shown as models only (1325, 1326, 1329, 1330, 1332) through itemrun, metric and
# imperial: every pattern with its defaults, the body styles and the edge dimensions their descriptions single
# out.
# check_model_components.py reads each case with ezdxf against closed forms worked out there: no flat
# parts, the ends and their sizes, audited DXF files, faces that close but for the open ends it expects,
# and the boxes of closed form. Each class's item file reads back byte-identical.
set(COMPONENT_TESTS ${CMAKE_SOURCE_DIR}/items/rectangular/tests)

# Each "name|arguments" entry an itemrun case component_<name>, all of them checked by one test.
function(component_cases test)
    set(checks)
    set(fixtures)
    foreach(entry ${ARGN})
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 arguments)
        separate_arguments(arguments)
        itemrun_case(component_${name} 0 - ${arguments})
        list(APPEND checks component_${name})
        list(APPEND fixtures itemrun_component_${name})
    endforeach()
    add_test(NAME ${test}
        COMMAND /usr/bin/python3 ${COMPONENT_TESTS}/check_model_components.py ${ITEMRUN_CASES} ${checks})
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
endfunction()

set(MODEL_COMPONENTS
    # The in-line component: every symbol pattern and the plain box, blades without their count, the frame
    # pattern's four body styles (its support frame at L 1000 and spacing 300: three bearers) with mesh
    # lines, narrow and long sizes, inches.
    "inline|1325 1" "inline_blades|1325 507" "inline_blades_one|1325 507 o:4=0 o:0=1"
    "inline_zigzag_blades|1325 514 o:0=2 o:3=1" "inline_cross|1325 518 o:1=1" "inline_zigzag|1325 519"
    "inline_band|1325 535" "inline_rings|1325 166" "inline_frame_plain|1325 877 o:5=1"
    "inline_frame|1325 877 o:2=1" "inline_frame_tight|1325 877 o:2=1 2=1060" "inline_frame_open|1325 877 o:2=2 o:5=2"
    "inline_cage|1325 877 o:2=3" "inline_narrow|1325 1 0=100 1=5 2=3000" "inline_imperial|1325 1 --imperial"
    "inline_rings_imperial|1325 166 --imperial" "inline_frame_imperial|1325 877 o:2=1 --imperial")

component_cases(itemrun_model_components ${MODEL_COMPONENTS})
itemrun_readback(component_inline)
itemrun_readback(component_inline_frame)
round_refused(component_inline_thin B 1325 1 1=4)

# The grille box: blades across the width (the default three), both ways, along the length, slanted (the
# height turned over), none, the most (a record's 50 is held to 20); pattern 503 without the blade style;
# pattern 996's spigot and top diagonals; inches.
set(GRILLE_BOXES
    "grille|1329 1" "grille_both|1329 1 o:0=1 o:2=4" "grille_along|1329 1 o:0=2" "grille_slanted|1329 1 o:0=3 o:2=2"
    "grille_none|1329 1 o:2=0" "grille_most|1329 1 o:2=50" "grille_plain|1329 503" "grille_spigot|1329 996"
    "grille_spigot_half|1329 996 o:0=1 3=400 4=120" "grille_imperial|1329 1 --imperial"
    "grille_spigot_imperial|1329 996 --imperial")
component_cases(itemrun_model_grille_boxes ${GRILLE_BOXES})
itemrun_readback(component_grille)
itemrun_readback(component_grille_spigot)

# The plenum box: plain, without its top margin (501), round spigots on a box as wide as them (509), round
# spigots on collars (533), collars with offset runs (914) and their given sizes; each face symbol, the
# flange frames, a negative inlet with the zig-zag drawn inset, no spigots; inches.
set(PLENUM_BOXES
    "plenum|1326 1" "plenum_no_top|1326 501 5=80" "plenum_round|1326 509" "plenum_round_given|1326 509 o:1=1"
    "plenum_collared_round|1326 533" "plenum_collared|1326 914 11=20" "plenum_collared_given|1326 914 o:1=1"
    "plenum_diagonals|1326 1 o:0=1" "plenum_frames|1326 1 o:0=2" "plenum_ticks|1326 1 o:2=2 o:3=1"
    "plenum_blades|1326 533 o:4=2" "plenum_cross|1326 1 o:5=1" "plenum_zigzag|1326 1 o:6=1 3=-40"
    "plenum_no_spigots|1326 1 3=0" "plenum_imperial|1326 1 --imperial" "plenum_round_imperial|1326 509 --imperial")
component_cases(itemrun_model_plenum_boxes ${PLENUM_BOXES})
itemrun_readback(component_plenum)
itemrun_readback(component_plenum_collared)

# The round in-line component: plain, the oversize at its special value, the sized casing of 522 and 2522
# (an undersize with sizes 2), upright on a full disc (530), each symbol of 555 (three rings at L 50) and
# of 556, tick lines; inches.
set(ROUND_INLINE
    "round_inline|1330 1" "round_inline_long|1330 1 3=1000000 2=400" "round_inline_sized|1330 522 o:1=1 3=40"
    "round_inline_alternative|1330 2522 3=40" "round_inline_upright|1330 530" "round_inline_line|1330 555 o:3=1"
    "round_inline_cross|1330 555 o:3=2" "round_inline_rings|1330 555 o:3=4" "round_inline_ticks|1330 555 o:0=2 o:3=0"
    "round_inline_zigzag|1330 556 o:2=1" "round_inline_obround|1330 556 o:2=2" "round_inline_imperial|1330 1 --imperial"
    "round_inline_upright_imperial|1330 530 --imperial")
component_cases(itemrun_model_round_inline ${ROUND_INLINE})
itemrun_readback(component_round_inline)
itemrun_readback(component_round_inline_upright)

# The four-port body: new, with given extensions and a connector solid port, its in-line body (with no
# length: no closing rings), the actuator, the stem offset, three stem steps, no stem; inches. Its faces
# are checked for edges shared by more than two faces and its files audited; its placements by the unit
# tests.
set(FOUR_PORTS
    "four_port|1332 1" "four_port_extended|1332 1 14=50 15=100 o:1=1"
    "four_port_in_line|1332 1 o:4=1 19=400 20=200 14=50 15=50"
    "four_port_in_line_flat|1332 1 o:4=1 19=0 20=200 14=50 15=50" "four_port_actuator|1332 1 21=100 22=150 23=200"
    "four_port_offset|1332 1 18=100" "four_port_steps|1332 1 24=20 25=15" "four_port_no_stem|1332 1 8=0"
    "four_port_imperial|1332 1 --imperial")
component_cases(itemrun_model_four_ports ${FOUR_PORTS})
itemrun_readback(component_four_port)
