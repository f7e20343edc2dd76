# The model-only items of the connection set (1352), steel member (1355), hose (1333), swept branch (1339),
# round body (1342), vessel (1358), scroll casing (1359) and pipe loop (1365) through itemrun, metric and imperial: defaults, every shape and mode, the cases
# their descriptions single out. check_model_items.py reads each case with ezdxf against closed forms
# worked out there: no flat parts, the ends and their sizes, audited DXF files, faces that close but for
# the duct ends and holes it expects (each about its centre, of its size), and the boxes of closed form.
# Refusals name their dimension; each class's item file reads back byte-identical.

set(MODEL_ITEMS
    # The pipe loop's four modes; mode 1 with Lx = 2 (D + R5 + R6), where both straight runs vanish.
    "loop|1365 1" "loop_bent|1365 1 o:0=1 1=600" "loop_riser|1365 1 o:0=2" "loop_level|1365 1 o:0=3 1=600"
    "loop_no_runs|1365 1 o:0=1 1=244" "loop_imperial|1365 1 --imperial" "loop_bent_imperial|1365 1 o:0=1 1=24 --imperial"
    # The vessel: bare; five connections round the shell; flat ends; a connection on each end, one set off
    # the axis on the dome; inches, round the shell and on the ends.
    "vessel|1358 1" "vessel_five|1358 1 --command=5" "vessel_flat|1358 1 2=0 3=0 --command=5"
    "vessel_ends|1358 1 --command=2 6=1000000 11=1000001 8=100" "vessel_flat_ends|1358 1 2=0 3=0 --command=2 6=1000000 11=1000001"
    "vessel_imperial|1358 1 --command=3 --imperial" "vessel_ends_imperial|1358 1 --command=2 6=1000000 11=1000001 8=4 --imperial"
    # The swept branch: its default (a bend of 90 from the origin to (-600, 600)), turned, with an extension,
    # inches; pattern 2882 at 90 and 60 degrees, turned, with its main's extensions.
    "swept|1339 1" "swept_turned|1339 1 o:0=1" "swept_extended|1339 1 8=200" "swept_imperial|1339 1 --imperial"
    "swept_run|1339 2882" "swept_run_60|1339 2882 7=60" "swept_run_turned|1339 2882 o:0=1 5=50 6=80"
    "swept_run_turned_plain|1339 2882 o:0=1"
    "swept_run_imperial|1339 2882 --imperial"
    # The round body: its three arrangements (the standing leg set off beside the riser, which it would
    # otherwise stand in), a given neck with the front disc as wide as it, offset ends, inches.
    "body|1342 1" "body_standing|1342 1 o:0=1 8=200" "body_hanging|1342 1 o:0=2"
    "body_offsets|1342 1 o:0=2 8=100 9=-50" "body_neck|1342 1 6=80 o:1=1" "body_imperial|1342 1 --imperial"
    # The casing: defaults, mirrored, turned in plan, inches.
    "scroll|1359 1" "scroll_mirrored|1359 1 o:0=1" "scroll_turned|1359 1 7=30" "scroll_imperial|1359 1 --imperial"
    # Its inlet box and spigot, which turn over with a mirrored casing and turn with it in plan; the box's
    # height from the overall height; a box no longer than the opening's radius; inches.
    "scroll_box|1359 1 8=800 9=600 10=400 11=200 o:1=1" "scroll_box_mirrored|1359 1 8=800 9=600 10=400 11=200 o:1=1 o:0=1"
    "scroll_box_turned|1359 1 8=800 9=600 10=400 11=200 o:1=1 7=30" "scroll_box_overall|1359 1 8=800 9=600 10=1100 11=150"
    "scroll_box_short|1359 1 8=375 9=750 10=300 o:1=1" "scroll_spigot|1359 1 11=300 o:0=1"
    "scroll_box_imperial|1359 1 8=32 9=24 10=60 11=8 --imperial"
    # The connection set: empty; one round section; a rectangular one pointing up by its fixed direction;
    # three round ones; a flat oval turned about y and z; inches.
    "set_empty|1352 1" "set_round|1352 1 --command=1 --choice=1 2=150 3=500 4=200 5=100"
    "set_up|1352 1 --command=1 --choice=0 0=300 1=200 2=100 6=1000002 7=45"
    "set_three|1352 1 --command=3 --choice=1 2=100 12=300 21=-300 20=100 o:1=3"
    "set_oval|1352 1 --command=1 --choice=2 0=300 1=150 2=200 7=30 8=60:oval"
    "set_imperial|1352 1 --command=1 --choice=1 2=4 --imperial"
    # The hose on its straight default path, at a finer pitch, inches.
    "hose|1333 1:straight" "hose_fine|1333 1 o:2=10:straight" "hose_imperial|1333 1 --imperial:straight"
    # The member: the default I-section; every shape; lips on the I-section and the channel; the hole row
    # by pitch and by count, at half the height; end cuts about both axes; the solid bar and the tube;
    # turned to lie along x; inches.
    "member|1355 1" "member_channel|1355 1 o:0=1" "member_angle|1355 1 o:0=2" "member_box|1355 1 o:0=3"
    "member_bar|1355 1 o:0=4" "member_tube|1355 1 o:0=4 o:2=1" "member_tee|1355 1 o:0=5"
    "member_lips|1355 1 12=100" "member_channel_lips|1355 1 o:0=1 12=100 13=60"
    "member_holes|1355 1 19=1000000" "member_holes_by_count|1355 1 18=1000000 19=6"
    "member_holes_centred|1355 1 15=1000000 19=3" "member_channel_holes|1355 1 o:0=1 19=4"
    "member_cut|1355 1 8=30 9=-20" "member_cut_both|1355 1 8=30 10=15 11=-10"
    "member_turned|1355 1 o:1=1" "member_imperial|1355 1 --imperial 19=3")

# Each "name|arguments" entry an itemrun case; its name, with a trailing ":flag" of the arguments for the
# checker, is appended to the list named by checks, its fixture to the global property named by fixtures.
function(checked_item_cases checks fixtures)
    set(names ${${checks}})
    foreach(entry ${ARGN})
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 arguments)
        string(REGEX MATCH ":[a-z]+$" flag "${arguments}")
        string(REGEX REPLACE ":[a-z]+$" "" arguments "${arguments}")
        separate_arguments(arguments)
        itemrun_case(${name} 0 - ${arguments})
        set_property(GLOBAL APPEND PROPERTY ${fixtures} itemrun_${name})
        list(APPEND names ${name}${flag})
    endforeach()
    set(${checks} ${names} PARENT_SCOPE)
endfunction()

set(MODEL_ITEM_CHECKS)
checked_item_cases(MODEL_ITEM_CHECKS MODEL_ITEM_FIXTURES ${MODEL_ITEMS})
# With the ends shown as solids the faces are the same: the marks are no faces of layer 0.
itemrun_case(loop_solids 0 - 1365 1 --end-solids)
# A second swept branch turned about the main and a collar branch on it: built (their faces overlap the
# first branch's and the main's, so only the run is checked).
itemrun_case(swept_run_branches 0 - 1339 2882 o:1=90 9=150 10=500 11=500)
itemrun_case(member_solids 0 - 1355 1 --end-solids 19=3)
set_property(GLOBAL APPEND PROPERTY MODEL_ITEM_FIXTURES itemrun_loop_solids itemrun_member_solids)
list(APPEND MODEL_ITEM_CHECKS loop_solids member_solids)

get_property(model_item_fixtures GLOBAL PROPERTY MODEL_ITEM_FIXTURES)
add_test(NAME itemrun_model_items
    COMMAND /usr/bin/python3 ${FURTHER_TESTS}/check_model_items.py ${ITEMRUN_CASES} ${MODEL_ITEM_CHECKS})
set_tests_properties(itemrun_model_items PROPERTIES FIXTURES_REQUIRED "${model_item_fixtures}")
# The swept branch's main run unturned is the turned one's mirror image: its main, too, stands on the side
# the branch sweeps to.
add_test(NAME itemrun_swept_run_mirrored
    COMMAND /usr/bin/python3 ${FURTHER_TESTS}/check_model_items.py --mirrored ${ITEMRUN_CASES} swept_run
            swept_run_turned_plain)
set_tests_properties(itemrun_swept_run_mirrored PROPERTIES FIXTURES_REQUIRED "itemrun_swept_run;itemrun_swept_run_turned_plain")

# Refused: a loop whose runs go negative (the general message, also before a diameter of 0), a loop of no
# diameter, a member whose hole pitch is below the hole's length, one with neither pitch nor count, one
# whose holes run past its end.
round_refused(loop_negative - 1365 1 2=100)
round_refused(loop_negative_no_diameter - 1365 1 2=3 0=0)
round_refused(loop_no_diameter A 1365 1 0=0)
round_refused(member_tight_pitch S 1355 1 18=100 19=3)
round_refused(member_no_row T 1355 1 18=1000000 19=1000000)
round_refused(member_holes_past_end T 1355 1 19=8)
# The casing: an overall height below the casing and spigot leaves the box none; a box that stops short of
# the opening's middle.
round_refused(scroll_box_too_low K 1359 1 8=800 9=600 10=500 11=200)
round_refused(scroll_box_too_short I 1359 1 8=300 9=600 10=400 o:1=1)

foreach(name vessel_ends swept swept_run_branches body_offsets loop loop_riser scroll_mirrored scroll_box_mirrored set_three set_oval hose member_lips member_holes member_turned)
    itemrun_readback(${name})
endforeach()

# The round stub with its plate (1237) on a main (pattern 1: the default; two seams; none; no plate; the plate
# in two halves; square, steep and obtuse; a plate set off the opening; inches), on a flat face (16 and 24,
# the plate whole and in halves, at 30 degrees) and with its opening length (345, in the surface
# convention: ":surface"). check_round_stub.py checks each against closed forms: the development an
# isometry of the stub, the plate and its halves, the opening's area, the model's open edges.
set(STUB_ITEMS
    "rstub|1237 1" "rstub_halves|1237 1 o:1=2" "rstub_two_seams|1237 1 o:0=2" "rstub_two_seams_turned|1237 1 o:0=2 o:2=90"
    "rstub_no_seams|1237 1 o:0=0" "rstub_no_plate|1237 1 o:1=0" "rstub_square|1237 1 3=90" "rstub_square_halves|1237 1 3=90 o:1=2"
    "rstub_steep|1237 1 0=300 1=150 2=200 3=60" "rstub_obtuse|1237 1 3=120" "rstub_offset|1237 1 6=50 7=-30"
    "rstub_imperial|1237 1 --imperial" "rstub_face|1237 16" "rstub_face_halves|1237 16 o:1=2" "rstub_face_30|1237 16 3=30"
    "rstub_face_imperial|1237 16 --imperial" "rstub_angled|1237 24" "rstub_angled_30|1237 24 3=30 o:0=2"
    "rstub_opening|1237 345:surface" "rstub_opening_imperial|1237 345 --imperial:surface"
    # A given opening length that option 3 makes calculated: the opening the stub's foot needs.
    "rstub_opening_calculated|1237 345 9=400 o:3=1:surface"
    # With the ends shown as solids the faces are the same: the mark is no face of layer 0.
    "rstub_solids|1237 1 --end-solids")
set(STUB_CHECKS)
checked_item_cases(STUB_CHECKS STUB_FIXTURES ${STUB_ITEMS})
get_property(stub_fixtures GLOBAL PROPERTY STUB_FIXTURES)
add_test(NAME itemrun_round_stubs
    COMMAND /usr/bin/python3 ${FURTHER_TESTS}/check_round_stub.py ${ITEMRUN_CASES} ${STUB_CHECKS})
set_tests_properties(itemrun_round_stubs PROPERTIES FIXTURES_REQUIRED "${stub_fixtures}")
# Refused: a stub too short to leave the main, one wider than the main, one lying along it.
round_refused(rstub_too_short C 1237 1 2=50)
round_refused(rstub_too_wide B 1237 1 1=500)
round_refused(rstub_along_main D 1237 1 3=0)
foreach(name rstub rstub_halves rstub_face rstub_angled_30 rstub_opening)
    itemrun_readback(${name})
endforeach()
