# The round branch fitting with collars (1226) through itemrun: every pattern number with a meaning of its
# own (1 standing for the plain two-branch tee) in millimetres and in inches with the defaults, square and
# steep branches, a branch as wide as the main, twenty branches, the reducer left out, the tap without its
# main and the patch-only variant. Every drawing is audited by ezdxf with closed and valid outlines and
# model faces that close into polygons (check_fitting_parts.py); the blanks, openings, collars and patches are
# measured by shapely against closed forms worked out in check_collared_tees.py, and the model is shown
# closed but for its flat open ends and the rims where the collars stand on the main; the
# item files read back byte-identical.
set(TEE_TESTS ${CMAKE_SOURCE_DIR}/items/branches/tests)
set(TEE_CHECK ${TEE_TESTS}/check_collared_tees.py)

# name, itemrun arguments; the checker's arguments follow the marker ARGS
function(tee_case name)
    cmake_parse_arguments(TEE "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1226 ${TEE_RUN})
    itemrun_shapes("${name}|--faces")
    if(TEE_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} ${TEE_ARGS})
    endif()
endfunction()

# Metric defaults: main 300 x 700 with extensions of 50 (carried by the blank's end edges as their values);
# branches of 200, 50 long, at 45 degrees, 200 from end 1, at 90 and 270 round the main; the main's seam at 0 unless the pattern puts it at the branch
# (42-46, 336, 2042) or opposite it (47, 48, 2047).
set(TEE_M --main 300 --closed-model)
set(TEE_B1 200:45:200:0:90)
set(TEE_B2 200:45:200:0:270)
tee_case(tee_1 RUN 1 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --opening ${TEE_B2} --collars 2:200
    --end-values 1=50,2=50)
# The second end at the reducer's outlet (end 5 on the main's far edge, without its extension), and the cone.
tee_case(tee_160 RUN 160 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --opening ${TEE_B2} --collars 2:200
    --end-values 1=50,5=0)
tee_case(tee_2160 RUN 2160 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --opening ${TEE_B2} --collars 2:200)
# No reducer length, no reducer: the blank keeps its end-2 extension.
tee_case(tee_160_no_reducer RUN 160 19=0 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --opening ${TEE_B2}
    --end-values 1=50,2=50)
# One branch; the seam at the branch splits its opening across the blank's long edges (shapes only).
foreach(pattern 42 43 336 2042)
    tee_case(tee_${pattern} RUN ${pattern} ARGS ${TEE_M} --blank 700 --collars 1:200 --connector-paths 1:3)
endforeach()
# One branch, the seam opposite it: the opening half the girth from the seam.
foreach(pattern 47 48 2047)
    tee_case(tee_${pattern} RUN ${pattern} ARGS ${TEE_M} --blank 700 --opening 200:45:200:0:180 --collars 1:200)
endforeach()
# The first seam shown (at 0) and the rotation free.
tee_case(tee_851 RUN 851 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --collars 1:200)
# The exact saddle, the same widened by 20 along and across, and widened along the main but narrowed across (an
# elliptical meeting line, not a round one grown); the collar keeps its girth.
tee_case(tee_80 RUN 80 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --collars 1:200)
tee_case(tee_80_widened RUN 80 o:21=20 o:22=20 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1} --widen 20:20
    --collars 1:200)
tee_case(tee_80_widened_along RUN 80 o:21=60 o:22=-40 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1}
    --widen 60:-40 --collars 1:200)
# The widened saddle is also what the patch frames: 30 beyond it along the main and round it.
tee_case(tee_80_widened_patch RUN 80 o:21=20 o:22=20 o:15=30 ARGS ${TEE_M} --blank 700 --opening ${TEE_B1}
    --widen 20:20 --collars 1:200 --patch 30:30)
# Collar and patch only: margins parameter 20 round the girth and the position along the main.
tee_case(tee_70 RUN 70 ARGS ${TEE_M} --blank 0 --opening ${TEE_B1} --collars 1:200 --patch 200:50)
# The branch-only taps: no main blank.
tee_case(tee_875 RUN 875 ARGS ${TEE_M} --blank 0 --collars 1:200)
tee_case(tee_2875 RUN 2875 ARGS ${TEE_M} --blank 0 --collars 1:200)
# The saddle-cut duct of 300 by 400 over a crossing pipe of 150: two openings on its start (shapes only).
tee_case(tee_392 RUN 392 0=150 4=300 5=400 ARGS --main 300 --blank 400 --closed-model)
# Square branches, branches at 15 degrees on a long main, and a branch as wide as the main.
tee_case(tee_square RUN 1 6=90 13=90 ARGS ${TEE_M} --blank 700 --opening 200:90:200:0:90 --opening 200:90:200:0:270)
tee_case(tee_steep RUN 1 1=2000 6=15 13=15 14=1000 ARGS ${TEE_M} --blank 2000 --opening 200:15:200:0:90
    --opening 200:15:1000:0:270 --collars 2:200)
tee_case(tee_equal RUN 851 4=300 6=90 ARGS ${TEE_M} --blank 700 --opening 300:90:200:0:90 --collars 1:300)
# Twenty branches of 100 along a main of 4100, 200 apart from 100, all on the first branch's connector.
set(TEE_TWENTY 830 1=4100)
foreach(g RANGE 19)
    if(g LESS 2)
        math(EXPR start "4 + 7 * ${g}")
    else()
        math(EXPR start "21 + 7 * (${g} - 2)")
    endif()
    math(EXPR position "${start} + 3")
    math(EXPR at "100 + 200 * ${g}")
    list(APPEND TEE_TWENTY ${start}=100 ${position}=${at})
    # The first branch on top, the others below, the seam at 0.
    set(turn 270)
    if(g EQUAL 0)
        set(turn 90)
    endif()
    list(APPEND TEE_TWENTY_OPENINGS --opening 100:45:${at}:0:${turn})
endforeach()
tee_case(tee_830 RUN ${TEE_TWENTY} ARGS ${TEE_M} --blank 4100 ${TEE_TWENTY_OPENINGS} --collars 20:100
    --connector-paths 20:3)

# Both passes of the thickness mode: the second on the parameters the family's thickness procedure adjusted
# (branch and main diameters, extensions, a centred branch worked out on the centre line first).
tee_case(tee_thickness RUN 1 --thickness)
tee_case(tee_thickness_centred RUN 42 7=1000000 --thickness)

# The same in inches: main 12 x 28 with extensions of 2; branches of 8, 2 long, 8 from end 1.
set(TEE_I --main 12 --closed-model)
foreach(pattern 1 160 2160 42 43 47 48 80 336 851 2042 2047)
    set(blank 28)
    tee_case(tee_${pattern}_imperial RUN ${pattern} --imperial ARGS ${TEE_I} --blank ${blank})
endforeach()
tee_case(tee_70_imperial RUN 70 --imperial ARGS ${TEE_I} --blank 0 --opening 8:45:8:0:90 --collars 1:8 --patch 8:2)
tee_case(tee_875_imperial RUN 875 --imperial ARGS ${TEE_I} --blank 0 --collars 1:8)
tee_case(tee_2875_imperial RUN 2875 --imperial ARGS ${TEE_I} --blank 0 --collars 1:8)
tee_case(tee_392_imperial RUN 392 0=6 4=12 5=16 --imperial ARGS --main 12 --blank 16 --closed-model)
tee_case(tee_830_imperial RUN 830 --imperial ARGS ${TEE_I} --blank 28 --collars 2:8)

# The saddle-cut duct narrower than its crossing pipe is refused by the duct's diameter (B in its list).
itemrun_case(tee_392_narrow 1 - 1226 392 4=150 0=200)
add_test(NAME itemrun_tee_392_narrow_names_B COMMAND grep -q "message.*: Dimension B is not valid"
    ${ITEMRUN_CASES}/tee_392_narrow/run.log)
set_tests_properties(itemrun_tee_392_narrow_names_B PROPERTIES FIXTURES_REQUIRED itemrun_tee_392_narrow)

foreach(case tee_1 tee_160 tee_392 tee_830 tee_875 tee_1_imperial tee_80_widened_along)
    itemrun_readback(${case})
endforeach()

# The round duct with a saddle end over a crossing pipe (1318): its defaults in millimetres and inches; one
# piece with its seam at each quarter point; two pieces (seams at quarter points 1 and 3, or 4 and 2) and
# four, each also with the seams' tags alternating; no flats; a pipe that gives the saddle 14 segments (a
# step of 12 whole degrees). check_saddle_duct.py works each ring out itself: every piece an isometry of
# its range of the surface, the plain end's girth, the model open only at the duct's and the pipe's ends.
set(SADDLE_CHECK ${TEE_TESTS}/check_saddle_duct.py)
item_cases_checked_by(${SADDLE_CHECK} 1318
    "saddle_duct|1" "saddle_duct_imperial|1 --imperial" "saddle_duct_seam_4|1 o:0=1" "saddle_duct_seam_3|1 o:0=2"
    "saddle_duct_seam_2|1 o:0=3" "saddle_duct_two|1 o:6=1" "saddle_duct_two_turned|1 o:6=1 o:0=1"
    "saddle_duct_two_alternate|1 o:6=1 o:5=1" "saddle_duct_four|1 o:6=2" "saddle_duct_four_alternate|1 o:6=2 o:5=1"
    "saddle_duct_no_flats|1 3=0 4=0" "saddle_duct_whole_degrees|1 1=175 4=10"
    "saddle_duct_values|1 o:3=20 o:4=40 o:6=1")
# Refused by the dimension concerned: a pipe wider than the duct, one too small for the saddle to have
# segments, a first flat that leaves its neighbours negative, a second one wider than the pipe.
round_refused(saddle_duct_pipe_too_wide B 1318 1 1=500)
round_refused(saddle_duct_pipe_too_small B 1318 1 1=3 3=0 4=0)
round_refused(saddle_duct_first_flat_too_high D 1318 1 3=120)
round_refused(saddle_duct_second_flat_too_wide E 1318 1 4=150)
foreach(name saddle_duct saddle_duct_two_alternate saddle_duct_four saddle_duct_values)
    itemrun_readback(${name})
endforeach()

# The round main with a shoe branch (1334): its defaults in millimetres and inches; the main in three and
# four pieces (the fourth seam through the opening), with two seam angles alike (one seam), left undeveloped,
# and alone (the branch not developed); a steep and a shallow heel, a branch nearly as wide as the main.
# check_shoe_branch.py works out the cheek plates and the main's pieces less the opening itself.
set(SHOE_CHECK ${TEE_TESTS}/check_shoe_branch.py)
item_cases_checked_by(${SHOE_CHECK} 1334
    "shoe_branch|1" "shoe_branch_imperial|1 --imperial" "shoe_branch_three_seams|1 o:2=3"
    "shoe_branch_four_seams|1 o:2=4" "shoe_branch_equal_seams|1 o:2=4 o:5=180" "shoe_branch_main_only|1 o:7=1"
    "shoe_branch_no_main|1 o:2=0" "shoe_branch_steep|1 6=85" "shoe_branch_shallow|1 6=5 1=4000 7=3500"
    "shoe_branch_wide|1 4=580")
# Refused by the dimension concerned: a heel angle below 5, a branch wider than the main, an opening off
# the main's end, a heel that turns below the main's top.
round_refused(shoe_branch_flat_heel G 1334 1 6=4)
round_refused(shoe_branch_too_wide E 1334 1 4=700)
round_refused(shoe_branch_off_the_end H 1334 1 7=1100)
round_refused(shoe_branch_heel_too_long I 1334 1 8=480)
foreach(name shoe_branch shoe_branch_four_seams shoe_branch_main_only)
    itemrun_readback(${name})
endforeach()

# The reducing cone with a round branch in one piece (1257): its defaults in millimetres and inches, a
# concentric cone (s1 = s2), a branch off the middle, a straight main. check_cone_branch.py finds one simple
# outline whose area is the model's surface under the branch end.
set(CONE_BRANCH_CHECK ${TEE_TESTS}/check_cone_branch.py)
item_cases_checked_by(${CONE_BRANCH_CHECK} 1257
    "one_piece_tee|1" "one_piece_tee_imperial|1 --imperial" "one_piece_tee_concentric|1 3=100 4=100"
    "one_piece_tee_off_middle|1 9=60 7=250 1=200 8=700" "one_piece_tee_straight_main|1 1=600 3=0 4=0 7=300")
# A branch whose end is inside the cone has no foot on it: refused by its length (I).
round_refused(one_piece_tee_end_inside I 1257 1 8=250)
foreach(name one_piece_tee one_piece_tee_off_middle)
    itemrun_readback(${name})
endforeach()

# The round duct with a flat recess (1335): its defaults in millimetres and inches, centred, with
# extensions, no recess length (only the end walls' plate), no depth (nothing cut, no plate), three and
# seven pieces (steps of 51 degrees), the seam through the recess, and the plate's edges as four marked
# paths. check_flat_recess.py works out the pieces less the opening and the plate.
set(RECESS_CHECK ${TEE_TESTS}/check_flat_recess.py)
item_cases_checked_by(${RECESS_CHECK} 1335
    "flat_recess|1" "flat_recess_imperial|1 --imperial" "flat_recess_centred|1 1=1000 6=1000000"
    "flat_recess_extensions|1 2=50 3=40" "flat_recess_no_length|1 4=0" "flat_recess_no_depth|1 5=0"
    "flat_recess_three|1 o:1=3" "flat_recess_seven|1 o:1=7" "flat_recess_seam_through|1 o:0=90"
    "flat_recess_split_edges|1 o:6=1" "flat_recess_deep|1 5=340")
# Refused by the dimension concerned: a recess as deep as the duct, one past end 2, one before end 1.
round_refused(flat_recess_too_deep F 1335 1 5=350)
round_refused(flat_recess_past_end E 1335 1 6=600)
round_refused(flat_recess_before_start G 1335 1 6=-10)
foreach(name flat_recess flat_recess_centred flat_recess_split_edges)
    itemrun_readback(${name})
endforeach()

# The round main with up to twenty collar branches (1343): its defaults (two branches, on top and below) in
# millimetres and inches; the opening's length at its special value d / sin a, square and at 60 degrees; the
# offset flush with the main's side; a centred branch; pattern 2001 (the first two groups only); the main left
# undeveloped, the collars left undeveloped, the main in four pieces, its first split at the first branch
# (the opening across the seam); frames round the openings; twenty branches of 100 along a main of 4100.
# check_collar_branches.py works out every opening unrolled onto the main.
set(COLLARS_CHECK ${TEE_TESTS}/check_collar_branches.py)
set(COLLARS_TWENTY "1 1=4100")
foreach(g RANGE 19)
    math(EXPR k "10 * ${g} + 4")
    math(EXPR m "${k} + 1")
    math(EXPR w "${k} + 2")
    math(EXPR at "${k} + 5")
    math(EXPR turn "${k} + 7")
    math(EXPR position "25 + 200 * ${g}")
    math(EXPR rotation "90 + 180 * (${g} % 2)")
    string(APPEND COLLARS_TWENTY " ${k}=100 ${m}=150 ${w}=100 ${at}=${position} ${turn}=${rotation}")
endforeach()
item_cases_checked_by(${COLLARS_CHECK} 1343
    "collar_branches|1" "collar_branches_imperial|1 --imperial" "collar_branches_opening_special|1 5=1000000"
    "collar_branches_inclined|1 5=1000000 8=60 1=700" "collar_branches_flush|1 10=1000000 4=100 6=100"
    "collar_branches_centred|1 9=1000000 14=0" "collar_branches_2001|2001"
    "collar_branches_no_main|1 o:0=0" "collar_branches_main_only|1 o:1=0"
    "collar_branches_four_seams|1 o:0=4 o:3=45 o:4=180 o:5=315" "collar_branches_seam_at_branch|1 o:2=1000000"
    "collar_branches_frames|1 o:11=30" "collar_branches_twenty|${COLLARS_TWENTY}")
# Refused: no branch at all (the general message), an opening past the main's end (by its diameter), a
# branch along the main (by its angle).
round_refused(collar_branches_none - 1343 1 4=0 14=0)
round_refused(collar_branches_past_end E 1343 1 9=400)
round_refused(collar_branches_along_main I 1343 1 8=0)
foreach(name collar_branches collar_branches_2001 collar_branches_twenty)
    itemrun_readback(${name})
endforeach()

# The round main with four branch groups (1262): its defaults (a tapered, a reversed shoe, a straight and a
# shoe branch) in millimetres and inches, the main left undeveloped, the first branch in four pieces and as
# its collar only, every branch straight (the openings measured by check_collared_tees.py), the first as a
# rectangular collar of each sub-kind, and square branches of every round type. The models close but for
# their open ends and the rims where the collars stand on the main.
function(four_groups_case name)
    cmake_parse_arguments(FOUR "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1262 ${FOUR_RUN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_forms ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} ${FOUR_ARGS})
endfunction()
set(FOUR_STRAIGHT o:6=0 o:9=0 o:12=0 o:15=0)
four_groups_case(four_groups RUN 1 ARGS --main 300 --closed-model)
four_groups_case(four_groups_imperial RUN 1 --imperial ARGS --main 12 --closed-model)
four_groups_case(four_groups_no_main RUN 1 o:0=0 ARGS --main 300 --closed-model --blank 0)
four_groups_case(four_groups_four_pieces RUN 1 o:8=3 ARGS --main 300 --closed-model)
four_groups_case(four_groups_collar_only RUN 1 o:8=0 ARGS --main 300 --closed-model)
four_groups_case(four_groups_straight RUN 1 ${FOUR_STRAIGHT} ARGS --main 300 --closed-model --blank 850
    --opening 150:45:200:0:90 --opening 100:45:50:0:270 --opening 100:90:375:0:270 --opening 100:45:550:0:270)
four_groups_case(four_groups_square RUN 1 6=90 13=90 27=90 ARGS --main 300 --closed-model)
# Pattern 148 shows the ends' taper option (the taper itself is not drawn yet).
four_groups_case(four_groups_148 RUN 148 o:20=10 ARGS --main 300 --closed-model)
foreach(kind 4 5 6)
    four_groups_case(four_groups_rectangular_${kind} RUN 1 o:6=${kind} ARGS --main 300 --closed-model)
endforeach()
# No branch left: refused with the general message.
round_refused(four_groups_none - 1262 1 4=0 11=0 18=0 25=0)
foreach(name four_groups four_groups_straight four_groups_rectangular_4)
    itemrun_readback(${name})
endforeach()

# The round main with rectangular collar branches (1270): its defaults in millimetres and inches, the main in
# four pieces with two split angles alike (kept once), left undeveloped, a centred branch, frames round the
# openings, and the patterns with a meaning of their own (58 and 69 one branch; 58, 817 and 837 the collar's
# sub-kinds). The models close but for their open ends and the rims where the collars stand on the main.
function(rect_collars_case name)
    set(main 300)
    if("--imperial" IN_LIST ARGN)
        set(main 12)
    endif()
    itemrun_case(${name} 0 - 1270 ${ARGN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_model ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} --main ${main}
        --closed-model)
endfunction()
rect_collars_case(rect_collars 1)
rect_collars_case(rect_collars_imperial 1 --imperial)
rect_collars_case(rect_collars_four_seams 1 o:4=4 o:6=90 o:7=90 o:8=180)
rect_collars_case(rect_collars_no_main 1 o:4=0)
rect_collars_case(rect_collars_centred 1 8=1000000)
rect_collars_case(rect_collars_frames 1 o:11=20)
foreach(pattern 58 69 817 837)
    rect_collars_case(rect_collars_${pattern} ${pattern})
endforeach()
round_refused(rect_collars_none - 1270 1 4=0 12=0)
foreach(name rect_collars rect_collars_58 rect_collars_four_seams)
    itemrun_readback(${name})
endforeach()

# The round main with an inclined lateral branch (1312): its defaults in millimetres and inches, the main in
# two pieces and left undeveloped, the branch in two pieces and in one with its seam at the outline's start,
# the main's seam at the branch, steep and shallow branches. The models close but for their open ends and the
# rim where the collar stands on the main.
function(lateral_case name)
    set(main 300)
    if("--imperial" IN_LIST ARGN)
        set(main 12)
    endif()
    itemrun_case(${name} 0 - 1312 ${ARGN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_model ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} --main ${main}
        --closed-model)
endfunction()
lateral_case(lateral 1)
lateral_case(lateral_imperial 1 --imperial)
lateral_case(lateral_two_main 1 o:0=2)
lateral_case(lateral_no_main 1 o:0=0)
lateral_case(lateral_two_branch 1 o:1=2)
lateral_case(lateral_seam_at_start 1 o:3=1)
lateral_case(lateral_seam_at_branch 1 o:2=1000000)
lateral_case(lateral_steep 1 8=60 4=600 7=600)
lateral_case(lateral_shallow 1 8=30 4=600 6=600)
# Refused: a square branch (m = 0 would divide by sin 0), one along the main, no branch (the general
# message), a branch too short to leave the main.
round_refused(lateral_square I 1312 1 8=90)
round_refused(lateral_along_main I 1312 1 8=0)
round_refused(lateral_none - 1312 1 3=0)
round_refused(lateral_too_short E 1312 1 4=100)
foreach(name lateral lateral_two_branch)
    itemrun_readback(${name})
endforeach()

# The round main with two inclined round branches (1240): its defaults in millimetres and inches, pattern 65
# (one branch), flanges round the openings with the margin along the main not given (option 8 both ways) and
# given, the main in two pieces and left undeveloped, the branches in two pieces, the main's seam at the
# first branch, a centred branch. The models close but for their open ends and the rims where the collars
# stand on the main.
function(inclined_case name)
    set(main 300)
    if("--imperial" IN_LIST ARGN)
        set(main 12)
    endif()
    itemrun_case(${name} 0 - 1240 ${ARGN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_model ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} --main ${main}
        --closed-model)
endfunction()
inclined_case(inclined 1)
inclined_case(inclined_imperial 1 --imperial)
inclined_case(inclined_65 65)
inclined_case(inclined_flange 1 o:8=30)
inclined_case(inclined_flange_along 1 o:8=30 o:10=10)
inclined_case(inclined_two_main 1 o:0=2)
inclined_case(inclined_no_main 1 o:0=0)
inclined_case(inclined_two_branch 1 o:1=2)
inclined_case(inclined_seam_at_branch 1 o:2=1000000)
inclined_case(inclined_centred 1 7=1000000)
round_refused(inclined_square G 1240 1 6=90)
round_refused(inclined_none - 1240 1 4=0 11=0)
foreach(name inclined inclined_65 inclined_flange)
    itemrun_readback(${name})
endforeach()

# The round main with one or two branches (1239): its defaults in millimetres and inches, the branch tap alone
# (871: no main), the reducer behind the main (890), the one-branch patterns 66 and 67, the branches in four
# pieces (choice 3) and in four with the third-last cut across (choice 4), marked in two pieces, the main's
# seam at the first branch, plates round the openings. The models close but for their open ends and the
# rims where the collars stand on the main.
function(one_or_two_case name)
    set(main 300)
    if("--imperial" IN_LIST ARGN)
        set(main 12)
    endif()
    itemrun_case(${name} 0 - 1239 ${ARGN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_model ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} --main ${main}
        --closed-model)
endfunction()
one_or_two_case(one_or_two 1)
one_or_two_case(one_or_two_imperial 1 --imperial)
one_or_two_case(one_or_two_890 890)
one_or_two_case(one_or_two_66 66)
one_or_two_case(one_or_two_67 67)
one_or_two_case(one_or_two_four_pieces 1 o:1=3)
one_or_two_case(one_or_two_four_cut 1 o:1=4)
one_or_two_case(one_or_two_marked 1 o:1=2 o:9=1)
one_or_two_case(one_or_two_seam_at_branch 1 o:2=1000001)
one_or_two_case(one_or_two_plates 1 o:10=30)
# The tap alone: no main, its length the branch's extension, its outlet the branch (end index 2).
itemrun_case(one_or_two_871 0 - 1239 871)
itemrun_shapes("one_or_two_871|--faces")
round_refused(one_or_two_square G 1239 1 6=90)
round_refused(one_or_two_none - 1239 1 4=0 11=0)
foreach(name one_or_two one_or_two_890 one_or_two_871 one_or_two_four_cut)
    itemrun_readback(${name})
endforeach()

# The round mains with skewed, mitred, tapered and inclined branches (1344, 1261, 1244, 1245): every pattern
# number in millimetres, the plain one in inches, and the edge cases of each: audited drawings with closed,
# valid outlines and models whose faces close (check_fitting_parts.py), blanks, openings and collars
# against closed forms worked out in check_round_mains.py, the item files read back byte-identical.
set(ROUND_MAINS_CHECK ${TEE_TESTS}/check_round_mains.py)
function(round_main_case name)
    cmake_parse_arguments(RM "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - ${RM_RUN})
    itemrun_shapes("${name}|--faces")
    if(RM_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${ROUND_MAINS_CHECK} ${ITEMRUN_CASES}/${name} ${RM_ARGS})
    endif()
    itemrun_readback(${name})
endfunction()
# The skewed tee: its defaults (skews 5 and 15), in inches, a skew of 45 on a 45-degree branch, branch 2
# left out (one collar, one opening, one patch), the main in four pieces and the collars in two, patches.
round_main_case(skewed RUN 1344 1 ARGS --skewed)
round_main_case(skewed_imperial RUN 1344 1 --imperial ARGS --skewed)
round_main_case(skewed_45 RUN 1344 1 5=300 7=45 ARGS --skewed)
round_main_case(skewed_one RUN 1344 1 12=0 o:14=30 ARGS --skewed --patches 1)
round_main_case(skewed_square RUN 1344 1 6=90 7=30 8=150 14=90 ARGS --skewed)
round_main_case(skewed_pieces RUN 1344 1 o:0=4 o:1=2 o:3=90 o:4=180 ARGS --skewed)
round_main_case(skewed_patches RUN 1344 1 o:14=20 o:16=40 ARGS --skewed --patches 2)
round_refused(skewed_along_main G 1344 1 6=0)
round_refused(skewed_none - 1344 1 4=0 12=0)
# The mitred branches: one branch (82), the branches in one piece and in two, the reducer (892: the main's
# second end the reducer's joint 7 without extension, the reducer's outlet end 2 with it).
round_main_case(mitred RUN 1261 1 ARGS --mitred)
round_main_case(mitred_imperial RUN 1261 1 --imperial ARGS --mitred)
round_main_case(mitred_82 RUN 1261 82 ARGS --mitred)
round_main_case(mitred_one_piece RUN 1261 1 o:1=1 ARGS --mitred)
round_main_case(mitred_two_pieces RUN 1261 1 o:1=2 ARGS --mitred)
round_main_case(mitred_892 RUN 1261 892 ARGS --mitred)
round_refused(mitred_too_wide E 1261 1 4=450)
round_refused(mitred_none - 1261 1 4=0 12=0)
# The tapered branches: the plain pattern with its seam at 0, the directly developed pieces (81, 379, 383,
# 384), the branch piece alone (886).
round_main_case(tapered RUN 1244 1 o:6=0 11=50 22=50 24=270 ARGS --tapered)
round_main_case(tapered_imperial RUN 1244 1 --imperial o:6=0 11=2 22=2 24=270 ARGS --tapered)
round_main_case(tapered_62 RUN 1244 62 o:6=0 11=50 ARGS --tapered)
# Pattern 81's marks where the halves meet the strip and each other: two at each main end and one at each
# branch end's half, as notches, as section-sized elements, or none.
round_main_case(tapered_81 RUN 1244 81 ARGS --tapered --joint-marks 6)
round_main_case(tapered_81_sized_marks RUN 1244 81 o:10=1 ARGS --tapered --joint-marks 6)
round_main_case(tapered_81_no_marks RUN 1244 81 o:10=3 ARGS --tapered --joint-marks 0)
round_main_case(tapered_379 RUN 1244 379 ARGS --tapered)
round_main_case(tapered_383 RUN 1244 383 ARGS --tapered)
round_main_case(tapered_384 RUN 1244 384 ARGS --tapered)
round_main_case(tapered_886 RUN 1244 886 ARGS --tapered)
round_refused(tapered_none - 1244 1 4=0 15=0)
# An opening past the main's end (the defaults: 200 + 400 on a main of 500) and two openings over each other
# (both groups on top) would cut the blank apart: refused by the position.
round_refused(tapered_off_main I 1244 1)
round_refused(tapered_overlapping T 1244 1 11=50 22=50)
# The inclined branches: by angle, by opening length (cut back to the tangent), 6 and 8 branch seams, the main
# in two pieces with its seam opposite the first branch, one branch (75), the branch alone (751), the reducer
# (891).
round_main_case(inclined_round RUN 1245 1 ARGS --inclined)
round_main_case(inclined_round_imperial RUN 1245 1 --imperial ARGS --inclined)
round_main_case(inclined_round_by_opening RUN 1245 1 o:12=1 17=200 18=300 ARGS --inclined)
round_main_case(inclined_round_six_seams RUN 1245 1 o:1=5 ARGS --inclined --collar-pieces 6)
round_main_case(inclined_round_eight_seams RUN 1245 1 o:1=6 ARGS --inclined --collar-pieces 8)
round_main_case(inclined_round_two_main RUN 1245 1 o:0=2 o:2=1000001 ARGS --inclined)
round_main_case(inclined_round_75 RUN 1245 75 ARGS --inclined)
round_main_case(inclined_round_751 RUN 1245 751 ARGS --inclined)
round_main_case(inclined_round_891 RUN 1245 891 ARGS --inclined)
round_refused(inclined_round_none - 1245 1 4=0 10=0)
