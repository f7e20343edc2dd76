# The cabinet (1347), the ridge penetration (1311), the octagonal bend (1362), the round mitred elbow (1283)
# and the round offset with two turns (1246, patterns 1, 380, 68 and 386) through itemrun, metric and
# imperial, with their defaults and edge dimensions: golden summaries of a few, every case's parts and
# model checked by check_further_fittings.py against closed forms worked out there (ezdxf audits, every
# model face closing, shapely boxes, areas, holes, edges and cut curves), the refusals by the dimension they
# name, and each class's item file read back byte-identical.
set(FURTHER_TESTS ${CMAKE_SOURCE_DIR}/items/further/tests)

# name, expected exit code, golden summary (- none), checker arguments (- none), itemrun's arguments
function(further_case name code golden check)
    itemrun_case(${name} ${code} ${golden} ${ARGN})
    if(NOT check STREQUAL "-")
        separate_arguments(check)
        itemrun_check(itemrun_${name}_closed_form ${name} ${FURTHER_TESTS}/check_further_fittings.py
            ${ITEMRUN_CASES}/${name} ${check})
    endif()
endfunction()

# Refusals name their dimension by letter (or "-" the general message) through the round cases' round_refused.

# The cabinet: the harness's job item gives the material 0.6 thick (0.024 in inches). Defaults; three
# columns and four rows (two dividers, nine shelves); one door; two doors and shelves set back by 100; no
# kick plate.
further_case(further_cabinet 0 ${FURTHER_TESTS}/cabinet.txt "cabinet 1000 500 500 50 1 1 0 0 0.6" 1347 1)
further_case(further_cabinet_imperial 0 - "cabinet 40 20 20 2 1 1 0 0 0.024" 1347 1 --imperial)
further_case(further_cabinet_grid 0 - "cabinet 1000 500 500 50 3 4 0 0 0.6" 1347 1 o:0=3 o:1=4)
further_case(further_cabinet_one_door 0 - "cabinet 1000 500 500 50 1 1 1 0 0.6" 1347 1 o:4=1)
further_case(further_cabinet_two_doors 0 - "cabinet 1000 500 500 50 3 2 2 100 0.6" 1347 1 o:0=3 o:1=2 o:2=100 o:4=2)
further_case(further_cabinet_no_kick 0 - "cabinet 1000 500 500 0 1 1 0 0 0.6" 1347 1 3=0)

# The ridge: A 90 (R 141.42, plate 382.84 x 300), a flat roof (a round hole in a square plate), no margin
# (no plate), a hole value of 10 (its paths carry -5), inches; roof angles of 0 and 360 refused (C).
further_case(further_ridge 0 - "ridge 200 90 50" 1311 1)
further_case(further_ridge_imperial 0 - "ridge 8 90 2" 1311 1 --imperial)
further_case(further_ridge_flat 0 - "ridge 200 180 50" 1311 1 2=180)
further_case(further_ridge_steep 0 - "ridge 300 40 25" 1311 1 0=300 2=40 3=25 o:0=90)
further_case(further_ridge_no_plate 0 - "ridge 200 90 0" 1311 1 3=0)
further_case(further_ridge_hole_value 0 ${FURTHER_TESTS}/ridge-hole-value.txt "ridge 200 90 50 10" 1311 1 o:1=10)
round_refused(further_ridge_angle_0 C 1311 1 2=0)
round_refused(further_ridge_angle_360 C 1311 1 2=360)

# The octagonal bend: D 250, R 125 at 90 and at 45 degrees, inches; a bend angle of 0 refused (C).
further_case(further_octagon 0 ${FURTHER_TESTS}/octagon.txt "octagon 250 125 90" 1362 1)
further_case(further_octagon_45 0 - "octagon 250 125 45" 1362 1 2=45)
further_case(further_octagon_imperial 0 - "octagon 10 5 90" 1362 1 --imperial)
round_refused(further_octagon_angle_0 C 1362 1 2=0)

# The mitred elbow: defaults (each leg pi D wide, both mitre edges alike), inches; the larger diameter as
# dimension 1 gives the parts of it as dimension 0 with the lengths exchanged; 300 / 325 passes and 300 / 326
# is refused (B); 0 and 180 degrees are refused (C), 1 and 179 pass; a seam at 0 and at 360 cut alike.
further_case(further_elbow 0 - "elbow 200 90 50 50" 1283 1)
further_case(further_elbow_imperial 0 - "elbow 8 90 2 2" 1283 1 --imperial)
further_case(further_elbow_larger_first 0 - "faces" 1283 1 0=325 1=300 3=50 4=80)
further_case(further_elbow_larger_second 0 - "faces --same ${ITEMRUN_CASES}/further_elbow_larger_first" 1283 1 0=300 1=325 3=80 4=50)
set_tests_properties(itemrun_further_elbow_larger_second_closed_form PROPERTIES
    FIXTURES_REQUIRED "itemrun_further_elbow_larger_first;itemrun_further_elbow_larger_second")
round_refused(further_elbow_326 B 1283 1 0=300 1=326)
round_refused(further_elbow_0 C 1283 1 2=0)
round_refused(further_elbow_180 C 1283 1 2=180)
further_case(further_elbow_1 0 - "faces" 1283 1 2=1)
further_case(further_elbow_179 0 - "faces" 1283 1 2=179)
further_case(further_elbow_seam_0 0 - "elbow 200 90 50 50" 1283 1 o:0=0 o:3=10)
further_case(further_elbow_seam_360 0 - "faces --same ${ITEMRUN_CASES}/further_elbow_seam_0" 1283 1 o:0=360 o:3=10)
set_tests_properties(itemrun_further_elbow_seam_360_closed_form PROPERTIES
    FIXTURES_REQUIRED "itemrun_further_elbow_seam_0;itemrun_further_elbow_seam_360")

# The offset: radiused (pattern 1) and mitred (380) pieces of 400 to 200, inches; the single-diameter
# patterns as pieces and as stretch-out strips (68 mitred, 386 radiused in three), with a kerf of 3 that
# each cut adds to the strip's length; refused: no rise and a rise below the size difference (D), a run too
# short for the turn (C), a turn that does not fit at all.
set(FURTHER_SEAMS 33)
further_case(further_offset 0 - "pieces 400 200 1" 1246 1)
further_case(further_offset_imperial 0 - "pieces 16 8 1" 1246 1 --imperial)
further_case(further_offset_mitred 0 - "pieces 400 200 1" 1246 380)
further_case(further_offset_pieces 0 - "pieces 400 400 1" 1246 68 o:1=1)
further_case(further_offset_radius_pieces 0 - "pieces 400 400 2" 1246 386 o:1=1 o:4=2)
further_case(further_offset_strips 0 ${FURTHER_TESTS}/offset-strips.txt "strips 400 400 800 50 50 50 50 1 2 ${FURTHER_SEAMS}"
             1246 68)
further_case(further_offset_strips_imperial 0 - "strips 16 16 32 2 2 2 2 1 2 1.32" 1246 68 --imperial)
further_case(further_offset_strips_kerf 0 -
             "strips 400 400 800 50 50 50 50 1 2 ${FURTHER_SEAMS} --kerf ${ITEMRUN_CASES}/further_offset_strips 3"
             1246 68 --cut-tool=3)
set_tests_properties(itemrun_further_offset_strips_kerf_closed_form PROPERTIES
    FIXTURES_REQUIRED "itemrun_further_offset_strips;itemrun_further_offset_strips_kerf")
further_case(further_offset_radius_strips 0 - "strips 400 400 800 0 0 50 50 3 4 ${FURTHER_SEAMS}" 1246 386 o:4=3)
further_case(further_offset_radius_strips_kerf 0 -
             "strips 400 400 800 0 0 50 50 3 4 ${FURTHER_SEAMS} --kerf ${ITEMRUN_CASES}/further_offset_radius_strips 3"
             1246 386 o:4=3 --cut-tool=3)
set_tests_properties(itemrun_further_offset_radius_strips_kerf_closed_form PROPERTIES
    FIXTURES_REQUIRED "itemrun_further_offset_radius_strips;itemrun_further_offset_radius_strips_kerf")
round_refused(further_offset_no_rise D 1246 1 3=0)
round_refused(further_offset_rise_below D 1246 1 3=150)
round_refused(further_offset_short C 1246 380 3=800 2=400)
round_refused(further_offset_no_turn - 1246 380 2=480)

foreach(name further_cabinet further_ridge further_octagon further_elbow further_offset further_offset_strips)
    itemrun_readback(${name})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/model_items.cmake)
include(${FURTHER_TESTS}/itemrun_gable_cases.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hood_cases.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/shoe_cases.cmake)

# The oval gored bends: 1251 (600 x 400, four gores) joined into one strip as wide as the girth, in two and
# four pieces, the gores apart (their heels together as long as the heel's polygon, and as its arc within
# the segment error), pattern 365 standing on end without and with its branch (the opening an ellipse
# Db sqrt 2 along the gore by Db), patterns 106 and 108, in inches; 1314 reducing from 400 x 200 to
# 200 x 200 and with both depths taken from the widths, in inches. The parts together as large as the
# model's faces. Refused: 365 lying (A), a branch wider than 365's flat (F), a straight the gore cheek eats
# (E), 1314's throat radius below the unit scale (E).
further_case(oval_gored 0 - "gored 1 600 400 1" 1251 1)
further_case(oval_gored_two 0 - "gored 2 600 400" 1251 1 o:6=1)
further_case(oval_gored_four 0 - "gored 4 600 400" 1251 1 o:6=2)
further_case(oval_gored_apart 0 - "gored 4 600 400 0 200 90 50 50" 1251 1 o:3=1)
further_case(oval_gored_upright 0 - "gored 1 200 400 1" 1251 365 0=200 1=400 6=0)
further_case(oval_gored_upright_branch 0 - "gored 1 200 400 1 --hole 100" 1251 365 0=200 1=400)
further_case(oval_gored_upright_imperial 0 - "gored 1 8 16 1 --hole 4" 1251 365 0=8 1=16 6=4 --imperial)
further_case(oval_gored_flat_sides 0 - "gored 1 600 400 1" 1251 106)
further_case(oval_gored_flat_sides_108 0 - "gored 1 600 400 1" 1251 108)
further_case(oval_gored_imperial 0 - "gored 1 24 16 1" 1251 1 --imperial)
further_case(oval_gored_reducing 0 - "gored 4 400 200" 1314 1)
further_case(oval_gored_reducing_round 0 - "gored 4 400 400" 1314 1 1=1000000 3=1000000)
further_case(oval_gored_reducing_imperial 0 - "gored 4 16 8" 1314 1 --imperial)
round_refused(oval_gored_upright_lying A 1251 365)
round_refused(oval_gored_wide_branch F 1251 365 0=200 1=400 6=300)
round_refused(oval_gored_no_straight E 1251 1 4=-100)
round_refused(oval_gored_reducing_throat E 1314 1 4=210)
itemrun_readback(oval_gored)
itemrun_readback(oval_gored_reducing)

include(${CMAKE_CURRENT_LIST_DIR}/oval_transition_cases.cmake)

# The round multi-leg breeches: defaults (five legs of 150 at 72 degrees, offsets 150), four pieces per leg,
# the seam on the sector's edge, leg 3 taken away (four legs at 90), three legs of their own sizes and
# offsets, inches. Each leg's parts together as large as its ruled surface from the leg circle to its pie
# sector, the collars strips as long as their ends' girths. Refused: no leg at all (the general message), a negative leg diameter (D), no main (A), a
# negative height (G).
further_case(breeches_round 0 - "breeches 250 200 50 50 1 150 150 150 150 150 150 150 150 150 150" 1354 1)
further_case(breeches_round_four 0 - "breeches 250 200 50 50 4 150 150 150 150 150 150 150 150 150 150" 1354 1 o:3=2)
further_case(breeches_round_seam 0 - "breeches 250 200 50 50 1 150 150 150 150 150 150 150 150 150 150" 1354 1 o:2=2)
further_case(breeches_round_four_legs 0 - "breeches 250 200 50 50 1 150 150 0 150 150 150 150 150 150 150" 1354 1 3=0)
further_case(breeches_round_own 0 - "breeches 400 300 50 80 2 150 200 120 0 0 100 250 50 0 0" 1354 1
    0=400 6=300 9=80 1=150 2=200 3=120 4=0 5=0 7=100 10=250 11=50 o:3=1)
further_case(breeches_round_imperial 0 - "breeches 10 8 2 2 1 6 6 6 6 6 6 6 6 6 6" 1354 1 --imperial)
round_refused(breeches_round_no_leg - 1354 1 1=0 2=0 3=0 4=0 5=0)
round_refused(breeches_round_negative_leg D 1354 1 3=-10)
round_refused(breeches_round_no_main A 1354 1 0=0)
round_refused(breeches_round_negative_height G 1354 1 6=-5)
itemrun_readback(breeches_round)

# The round branch on a bend: on the heel at the defaults (bend 300 on 450, branch 200 and 50 long, two
# pieces), in one piece on the heel and on the side, a branch as wide as the bend (its saddle reaching the bend's side lines), four pieces from a
# seam at 90, inches, the model-only pattern. The branch as large as its generators to the bend's torus.
# Refused: a branch one unit wider than the bend (C), a centre-line radius of half the bend (B).
further_case(bend_branch 0 - "bendbranch 300 450 200 50 0 2" 1313 1)
further_case(bend_branch_one 0 - "bendbranch 300 450 200 50 0 1" 1313 1 o:2=0)
further_case(bend_branch_side 0 - "bendbranch 300 450 200 50 1 1" 1313 1 o:5=1 o:2=0)
further_case(bend_branch_full 0 - "bendbranch 300 450 300 50 0 1" 1313 1 2=300 o:2=0)
further_case(bend_branch_side_full 0 - "bendbranch 300 450 300 50 1 1" 1313 1 2=300 o:5=1 o:2=0)
further_case(bend_branch_four 0 - "bendbranch 300 450 200 50 0 4" 1313 1 o:2=3 o:4=90)
further_case(bend_branch_imperial 0 - "bendbranch 12 18 8 2 0 2" 1313 1 --imperial)
further_case(bend_branch_model_only 0 - "faces" 1313 2857)
round_refused(bend_branch_wide C 1313 1 2=301)
round_refused(bend_branch_tight B 1313 1 1=150)
itemrun_readback(bend_branch)

# The oval breeches: defaults (two legs at 45 degrees, titled left and right, three collars of 50), leg 1
# square to the side (its heel and leg, no collar strip), leg 2 straight up, the seam on the other side,
# inches. The legs' parts together as large as the model's faces less the collar runs, a collar strip per
# collar. Refused: a heel that cannot be made (the general message), a main whose
# half difference outreaches the crotch (I), angles outside 0 to 90 (G, H).
further_case(oval_breeches 0 - "ovalbreeches 2 600 400 50 300 200 50 200 300 50" 1259 1)
further_case(oval_breeches_square 0 - "ovalbreeches 3 600 400 50 300 200 0 200 300 50" 1259 1 6=1000000)
further_case(oval_breeches_upright 0 - "ovalbreeches 3 600 400 50 300 200 50 200 300 0" 1259 1 7=1000001)
further_case(oval_breeches_seam 0 - "ovalbreeches 2 600 400 50 300 200 50 200 300 50" 1259 1 o:3=1)
further_case(oval_breeches_imperial 0 - "ovalbreeches 2 24 16 2 12 8 2 8 12 2" 1259 1 --imperial)
round_refused(oval_breeches_no_heel - 1259 1 6=1000000 9=100)
round_refused(oval_breeches_low_crotch I 1259 1 0=1000 8=250)
round_refused(oval_breeches_angle_1 G 1259 1 6=91)
round_refused(oval_breeches_angle_2 H 1259 1 7=-1)
itemrun_readback(oval_breeches)

# The mixed-section breeches: defaults (oval ends, the general placement), a round main, legs as rectangles
# with corners of 50, the apex placement of pattern 854, pattern 100 placed by the legs' lengths from the
# general placement's spread, inches. The legs' parts together as large as the model's faces. Refused: a
# corner radius above half its end's smaller size (F), 854's side offsets summing below the legs' widths
# (the general message).
further_case(mixed_breeches 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 1)
further_case(mixed_breeches_round_main 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 1 1=1000000)
further_case(mixed_breeches_rectangles 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 1 5=50 8=50)
further_case(mixed_breeches_apex 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 854)
further_case(mixed_breeches_lengths 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 100)
further_case(mixed_breeches_imperial 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 1 --imperial)
round_refused(mixed_breeches_corner F 1309 1 5=150)
round_refused(mixed_breeches_apex_offsets - 1309 854 16=50 17=100)
# Pattern 99 reads its hidden leg angles as 0 and places its legs as 100 does, legs straight up side by side.
further_case(mixed_breeches_round_legs 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 99)
further_case(mixed_breeches_round_legs_imperial 0 - "ovalbreeches 2 0 0 0 0 0 0 0 0 0" 1309 99 --imperial)
itemrun_readback(mixed_breeches)

# The breeches with gored legs: the oval form with its outlet between the legs (each leg by its own
# length), the round form 821 (the legs solved to meet at the crotch), its gores apart (each gore's area in
# closed form from the solved start angles), 2821 with eight gores a leg, the model-only 2831, 824, 825
# and 826, leg 1 taken away, inches. The parts together as large as the model's faces less the main's
# extension, that extension one strip. Refused: legs whose first gores lean into each other (the general
# message), a leg length its heel cannot reach (G, H), no main (A).
further_case(gored_breeches 0 - "goredbreeches 4 700 300 100" 1272 1)
further_case(gored_breeches_round 0 - "goredbreeches 5 700 700 100" 1272 821)
further_case(gored_breeches_round_apart 0 -
    "goredlegs 700 100 400 400 200 90 2 50 400 400 100 90 1 50" 1272 821 o:6=1)
further_case(gored_breeches_round_eight 0 - "goredbreeches 5 700 700 100" 1272 2821)
further_case(gored_breeches_model_only 0 - "faces" 1272 2831)
further_case(gored_breeches_824 0 - "goredbreeches 4 700 300 100" 1272 824 2=100)
further_case(gored_breeches_825 0 - "goredbreeches 4 700 300 100" 1272 825)
further_case(gored_breeches_826 0 - "goredbreeches 4 700 300 100" 1272 826 2=100)
further_case(gored_breeches_one_leg 0 - "goredbreeches 2 700 300 100" 1272 1 4=0)
further_case(gored_breeches_imperial 0 - "goredbreeches 5 28 28 4" 1272 821 --imperial)
further_case(gored_breeches_oval_imperial 0 - "goredbreeches 4 28 12 4" 1272 1 0=28 1=12 2=16 3=12 4=16 5=12 6=16 7=12
    9=16 10=16 11=8 12=4 15=4 17=2 18=2 --imperial)
round_refused(gored_breeches_overlap - 1272 821 13=10 14=10)
round_refused(gored_breeches_short_leg_1 G 1272 1 9=5)
round_refused(gored_breeches_short_leg_2 H 1272 1 10=5)
round_refused(gored_breeches_no_main A 1272 1 0=0)
itemrun_readback(gored_breeches)
itemrun_readback(gored_breeches_round)
