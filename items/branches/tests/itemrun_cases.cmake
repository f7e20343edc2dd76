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
# One branch; the seam at the branch splits its opening across the blank's long edges: a notch in each.
foreach(pattern 42 43 336 2042)
    tee_case(tee_${pattern} RUN ${pattern} ARGS ${TEE_M} --blank 700 --opening 200:45:200:0:0 --collars 1:200
        --connector-paths 1:3)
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
tee_case(tee_392 RUN 392 0=150 4=300 5=400 ARGS --main 300 --blank 400 --closed-model --notched)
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
foreach(pattern 1 160 2160 47 48 80 851 2047)
    tee_case(tee_${pattern}_imperial RUN ${pattern} --imperial ARGS ${TEE_I} --blank 28)
endforeach()
foreach(pattern 42 43 336 2042)
    tee_case(tee_${pattern}_imperial RUN ${pattern} --imperial ARGS ${TEE_I} --blank 28 --opening 8:45:8:0:0)
endforeach()
tee_case(tee_70_imperial RUN 70 --imperial ARGS ${TEE_I} --blank 0 --opening 8:45:8:0:90 --collars 1:8 --patch 8:2)
tee_case(tee_875_imperial RUN 875 --imperial ARGS ${TEE_I} --blank 0 --collars 1:8)
tee_case(tee_2875_imperial RUN 2875 --imperial ARGS ${TEE_I} --blank 0 --collars 1:8)
tee_case(tee_392_imperial RUN 392 0=6 4=12 5=16 --imperial ARGS --main 12 --blank 16 --closed-model --notched)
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
set(FOUR_OPENINGS --tap tapered:150:150:45:200:0:90 --tap reversed:100:150:45:50:0:270
    --opening 100:90:375:0:270 --tap shoe:100:150:45:550:0:270)
four_groups_case(four_groups RUN 1 ARGS --main 300 --closed-model --blank 850 ${FOUR_OPENINGS})
four_groups_case(four_groups_imperial RUN 1 --imperial ARGS --main 12 --closed-model)
four_groups_case(four_groups_no_main RUN 1 o:0=0 ARGS --main 300 --closed-model --blank 0)
four_groups_case(four_groups_four_pieces RUN 1 o:8=3 ARGS --main 300 --closed-model)
four_groups_case(four_groups_collar_only RUN 1 o:8=0 ARGS --main 300 --closed-model)
four_groups_case(four_groups_straight RUN 1 ${FOUR_STRAIGHT} ARGS --main 300 --closed-model --blank 850
    --opening 150:45:200:0:90 --opening 100:45:50:0:270 --opening 100:90:375:0:270 --opening 100:45:550:0:270)
four_groups_case(four_groups_square RUN 1 6=90 13=90 27=90 ARGS --main 300 --closed-model)
# Pattern 148 shows the ends' taper option: end 2 of the main's blank is pi x 10 shorter.
four_groups_case(four_groups_148 RUN 148 o:20=10 ARGS --main 300 --closed-model --taper 10)
set(FOUR_OPENINGS_2_TO_4 --tap reversed:100:150:45:50:0:270 --opening 100:90:375:0:270
    --tap shoe:100:150:45:550:0:270)
set(FOUR_RECT_4 rect)
set(FOUR_RECT_5 rect)
set(FOUR_RECT_6 ellipse)
foreach(kind 4 5 6)
    four_groups_case(four_groups_rectangular_${kind} RUN 1 o:6=${kind} ARGS --main 300 --closed-model --blank 850
        --tap ${FOUR_RECT_${kind}}:150:100:150:45:200:0:90 ${FOUR_OPENINGS_2_TO_4})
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
# The main's ends tapered at the option's bounds (0.4 unit scales): end 2 shorter, or end 1 for the lower.
function(lateral_taper_case name taper main)
    itemrun_case(${name} 0 - 1312 ${ARGN} o:8=${taper})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_taper ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} --main ${main}
        --closed-model --taper ${taper})
endfunction()
lateral_taper_case(lateral_taper_upper 10 300 1)
lateral_taper_case(lateral_taper_lower -10 300 1)
lateral_taper_case(lateral_taper_imperial 0.4 12 1 --imperial)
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

# The fittings cut from cones: the reducing tee with added branch groups (1302), one case a branch type
# (added through the item's command), the main in one piece with its seam away from the branch and through
# it, in three pieces with two branches and both extensions, and in inches; the reducer with rings of
# openings (1316), a ring of each opening type, positions along the axis to the near edge, in inches and
# two rings on a cone in two pieces; the weather cap (1255), its defaults, in inches, without struts, the
# strut angle worked out, the three-cone piece (77) with and without slots and holes, in one and two
# pieces. check_conical_mains.py works out each cone's sector, the straight branches' feet on it, the rings'
# openings round the cone, the cap's struts by the law of sines and the openings' start from the seam.
# In inches the cap takes no seam record (--seams=0).
set(CONE_MAINS_CHECK ${TEE_TESTS}/check_conical_mains.py)
item_cases_checked_by(${CONE_MAINS_CHECK} 1302
    "added_tee_straight|1 --command=1 --choice=0 1=200:feet"
    "added_tee_by_height|1 --command=1 --choice=1 1=200 9=700"
    "added_tee_sized|1 --command=1 --choice=2 1=200"
    "added_tee_shoe|1 --command=1 --choice=3 1=200 7=150 9=500"
    "added_tee_imperial|1 --command=1 --choice=0 1=8 --imperial:feet"
    "added_tee_one_piece|1 --command=1 --choice=0 1=200 o:2=1 o:3=200:feet"
    "added_tee_seam_through|1 --command=1 --choice=2 1=200 o:3=90"
    "added_tee_three_pieces|1 --command=2 --choice=0 1=200 o:2=3 o:3=45 3=50 4=30 19=270 17=500")
item_cases_checked_by(${CONE_MAINS_CHECK} 1316
    "ring_reducer_mouths|1 --command=1 --choice=0 1=200 8=4"
    "ring_reducer_circles|1 --command=1 --choice=1 1=200 8=4:rings"
    "ring_reducer_rectangles|1 --command=1 --choice=2 1=200 8=4 6=60:rings"
    "ring_reducer_axis_edge|1 --command=1 --choice=1 1=200 8=6 9=30 o:5=1 o:6=1 7=300:rings"
    "ring_reducer_imperial|1 --command=1 --choice=2 1=8 8=4 6=2.4 9=45 --imperial:rings"
    "ring_reducer_two_pieces|1 --command=2 --choice=1 1=200 o:2=2 12=300 13=3")
item_cases_checked_by(${CONE_MAINS_CHECK} 1255
    "weather_cap|1" "weather_cap_imperial|1 --imperial --seams=0" "weather_cap_no_struts|1 o:0=0"
    "weather_cap_strut_worked_out|1 8=1000000" "weather_cap_three|77"
    "weather_cap_three_openings|77 10=300 12=350 11=150 o:4=20 o:5=60 o:6=3 o:7=10 o:11=30 o:12=4 o:13=40 o:8=20 o:9=4 o:10=15:openings"
    "weather_cap_three_two_pieces|77 10=300 12=350 11=150 o:3=2 o:4=20 o:5=60 o:6=3 o:7=10"
    "weather_cap_three_cylinders|77 o:4=20 o:5=60 o:6=3 o:7=10 o:11=30 o:12=2 o:13=40:openings")
# Refused: equal diameters (a cylinder) by the inlet (A), a branch past the cone's end, a ring of no
# openings by its count (I), and a cap whose flat hood leaves its seam no room (-3, no part).
round_refused(added_tee_cylinder A 1302 1 --command=1)
round_refused(added_tee_branch_off - 1302 1 --command=1 1=200 9=2000)
round_refused(ring_reducer_no_openings I 1316 1 --command=1 --choice=1 1=200 8=0)
# A cone that is nearly a cylinder (300 to 290, 12 to 11.6 inches): arcs of radius about 25,500 (1,020
# inches) meet their lines in parts.dxf as they do in the program, so every outline chains closed, with and
# without a ring of openings.
itemrun_case(ring_reducer_near_cylinder 0 - 1316 1 1=290)
itemrun_case(ring_reducer_near_cylinder_ring 0 - 1316 1 --command=1 --choice=1 1=290 8=4)
itemrun_case(ring_reducer_near_cylinder_imperial 0 - 1316 1 0=12 1=11.6 2=34 --imperial)
foreach(name ring_reducer_near_cylinder ring_reducer_near_cylinder_ring ring_reducer_near_cylinder_imperial)
    itemrun_shapes("${name}|")
endforeach()
itemrun_case(weather_cap_flat_hood 1 - 1255 1 1=30)
add_test(NAME itemrun_weather_cap_flat_hood_does_not_fit
    COMMAND sh -c "grep -q 'These dimensions do not fit together' $0/run.log && grep -q '^parts 0' $0/summary.txt"
            ${ITEMRUN_CASES}/weather_cap_flat_hood)
set_tests_properties(itemrun_weather_cap_flat_hood_does_not_fit PROPERTIES FIXTURES_REQUIRED itemrun_weather_cap_flat_hood)
foreach(name added_tee_straight added_tee_shoe added_tee_three_pieces ring_reducer_circles ring_reducer_rectangles
             weather_cap weather_cap_three_openings)
    itemrun_readback(${name})
endforeach()

# The eccentric reducer with one branch (1265): its defaults (the seam through the branch's opening, which
# notches both edges of the blank) in millimetres and inches, the seam on the other side (the opening a
# hole: the blank as large as the cone's surface), a level top line, the position worked out, two, three on
# both sides and four pieces, the branch in two pieces, no cone.
item_cases_checked_by(${CONE_MAINS_CHECK} 1265
    "eccentric_reducer|1" "eccentric_reducer_imperial|1 --imperial" "eccentric_reducer_seam_below|1 o:2=1:whole"
    "eccentric_reducer_level_top|1 3=100 o:2=1:whole" "eccentric_reducer_worked_out|1 9=1000000 o:2=1:whole"
    "eccentric_reducer_two|1 o:0=2 o:1=2" "eccentric_reducer_three|1 o:0=3" "eccentric_reducer_three_below|1 o:0=3 o:2=1"
    "eccentric_reducer_four|1 o:0=4" "eccentric_reducer_no_cone|1 o:0=0")
# Refused: an inlet no larger than the outlet (A), a branch past the cone's end (J), no room for the
# branch's straight part (H).
round_refused(eccentric_reducer_inlet_small A 1265 1 1=600)
round_refused(eccentric_reducer_past_end J 1265 1 9=900)
round_refused(eccentric_reducer_short H 1265 1 7=20)
foreach(name eccentric_reducer eccentric_reducer_worked_out)
    itemrun_readback(${name})
endforeach()
# The worked-out position is what the dimension list shows for the one not given.
add_test(NAME itemrun_eccentric_reducer_worked_out_shown
    COMMAND grep -q "J 9 input 1000000.0000 shows 277.03" ${ITEMRUN_CASES}/eccentric_reducer_worked_out/summary.txt)
set_tests_properties(itemrun_eccentric_reducer_worked_out_shown PROPERTIES FIXTURES_REQUIRED itemrun_eccentric_reducer_worked_out)
# The openings of the shoe, tapered and rectangular collars against the closed forms check_collared_tees.py
# works out from the collars' surfaces: the lateral branch (1312) at 45, 60 and 30 degrees, the tapered
# collars of 1240, the shoes of 1239, and the rectangular collars of 1270 in every sub-kind with the main's
# seam at its side (at its default, 270, the second opening straddles the seam).
function(collar_openings_check name)
    itemrun_check(itemrun_${name}_openings ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} --main 300 ${ARGN})
endfunction()
collar_openings_check(lateral --blank 650 --tap lateral:200:350:130:300:45:90)
collar_openings_check(lateral_steep --blank 900 --tap lateral:200:600:130:300:60:90)
collar_openings_check(lateral_shallow --blank 950 --tap lateral:200:600:130:600:30:90)
collar_openings_check(inclined --blank 700 --tap tapered:200:50:45:200:0:90 --tap tapered:200:50:45:200:0:270)
collar_openings_check(inclined_65 --blank 700 --tap tapered:200:50:45:200:0:90)
collar_openings_check(one_or_two --blank 700 --tap shoe:200:50:45:200:0:90 --tap shoe:200:50:45:200:0:270)
collar_openings_check(one_or_two_66 --blank 700 --tap shoe:200:50:45:200:0:90)
foreach(pattern 1 817 837)
    rect_collars_case(rect_collars_side_seam_${pattern} ${pattern} o:9=0)
endforeach()
set(RECT_SIDE_1 rect)
set(RECT_SIDE_817 rect)
set(RECT_SIDE_837 ellipse)
foreach(pattern 1 817 837)
    collar_openings_check(rect_collars_side_seam_${pattern} --blank 500
        --tap ${RECT_SIDE_${pattern}}:200:200:150:45:100:0:90 --tap ${RECT_SIDE_${pattern}}:200:200:150:45:100:0:270)
endforeach()

# The oval main with an oval branch (1361): its defaults in millimetres and inches, the branch centred, the
# main in two pieces and left undeveloped, the branch in two pieces, the seam's special places, steep and
# inward-leaning walls. check_oval_branch.py works out the main's girth, the opening and the saddle.
set(OVAL_BRANCH_CHECK ${TEE_TESTS}/check_oval_branch.py)
function(oval_branch_case name)
    itemrun_case(${name} 0 - 1361 ${ARGN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_forms ${name} ${OVAL_BRANCH_CHECK} ${ITEMRUN_CASES} ${name})
endfunction()
oval_branch_case(oval_branch 1)
oval_branch_case(oval_branch_imperial 1 --imperial)
oval_branch_case(oval_branch_placed 1 10=20)
oval_branch_case(oval_branch_two_main 1 o:0=2)
oval_branch_case(oval_branch_no_main 1 o:0=0)
oval_branch_case(oval_branch_two_branch 1 o:1=2)
oval_branch_case(oval_branch_branch_only 1 o:0=0 o:1=1)
oval_branch_case(oval_branch_main_only 1 o:1=0)
oval_branch_case(oval_branch_allowances 1 o:5=6 o:6=9)
foreach(special 0 1 2 3 4)
    oval_branch_case(oval_branch_seam_${special} 1 o:2=100000${special})
endforeach()
oval_branch_case(oval_branch_seam_angle 1 o:2=45)
oval_branch_case(oval_branch_steep 1 8=60 2=600)
oval_branch_case(oval_branch_inward 1 8=-20 9=-20)
oval_branch_case(oval_branch_upright 1 8=0 9=0)
oval_branch_case(oval_branch_as_wide 1 6=320)
oval_branch_case(oval_branch_narrow 1 6=150 9=0)
oval_branch_case(oval_branch_narrow_inward 1 6=150 9=-30)
oval_branch_case(oval_branch_level 1 8=89 9=89 7=30 2=4000)
# Refused by the dimension concerned: a main no wider than deep, a branch deeper than wide, square angles
# (tan 90), a branch past the main's end, walls that flare inwards past each other.
round_refused(oval_branch_not_wide B 1361 1 1=160)
round_refused(oval_branch_deep_branch G 1361 1 5=210)
round_refused(oval_branch_square_along I 1361 1 8=90)
round_refused(oval_branch_square_across J 1361 1 9=90)
round_refused(oval_branch_past_end K 1361 1 10=200)
round_refused(oval_branch_crossing_walls I 1361 1 8=-70)
round_refused(oval_branch_crossing_sides J 1361 1 6=150 9=-60)
foreach(name oval_branch oval_branch_placed oval_branch_seam_1)
    itemrun_readback(${name})
endforeach()

# The round main with a shaped branch (1331): its defaults in millimetres and inches, the branch in two and
# four pieces, the main left undeveloped and in four pieces, steep and shallow heels, a long straight part.
# check_collared_tees.py works out the opening (front straight down, heel from the mitre down the slope)
# where the main is one piece, and that the model closes but where the branch stands on the main.
function(shaped_branch_case name)
    cmake_parse_arguments(SHAPED "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1331 ${SHAPED_RUN})
    itemrun_shapes("${name}|--faces")
    itemrun_check(itemrun_${name}_closed_forms ${name} ${TEE_CHECK} ${ITEMRUN_CASES}/${name} ${SHAPED_ARGS})
endfunction()
set(SHAPED_DEFAULT --main 300 --closed-model --blank 700 --tap shaped:200:50:50:45:200:0:90)
shaped_branch_case(shaped_branch RUN 1 ARGS ${SHAPED_DEFAULT})
shaped_branch_case(shaped_branch_imperial RUN 1 --imperial ARGS --main 12 --closed-model --blank 28
    --tap shaped:8:2:2:45:8:0:90)
shaped_branch_case(shaped_branch_two RUN 1 o:7=2 ARGS ${SHAPED_DEFAULT})
shaped_branch_case(shaped_branch_four RUN 1 o:7=3 o:8=90 ARGS ${SHAPED_DEFAULT})
shaped_branch_case(shaped_branch_main_only RUN 1 o:7=0 ARGS ${SHAPED_DEFAULT})
shaped_branch_case(shaped_branch_seam_value RUN 1 o:10=8 ARGS ${SHAPED_DEFAULT})
shaped_branch_case(shaped_branch_no_main RUN 1 o:2=0 ARGS --main 300 --closed-model --blank 0)
shaped_branch_case(shaped_branch_main_in_four RUN 1 o:2=4 ARGS --main 300 --closed-model)
shaped_branch_case(shaped_branch_long_heel RUN 1 5=150 ARGS --main 300 --closed-model --blank 700
    --tap shaped:200:150:50:45:200:0:90)
shaped_branch_case(shaped_branch_steep RUN 1 5=150 6=85 ARGS --main 300 --closed-model --blank 700
    --tap shaped:200:150:50:85:200:0:90)
shaped_branch_case(shaped_branch_shallow RUN 1 5=150 6=5 7=1400 1=1700 ARGS --main 300 --closed-model
    --blank 1700 --tap shaped:200:150:50:5:1400:0:90)
shaped_branch_case(shaped_branch_wide RUN 1 4=290 5=150 7=300 ARGS --main 300 --closed-model --blank 700
    --tap shaped:290:150:50:45:300:0:90)
# Refused by the dimension concerned: heel angles just outside 5 to 85, a branch wider than the main, a
# straight part longer than the branch, a branch past the main's end or whose heel runs off its start.
round_refused(shaped_branch_flat_heel G 1331 1 6=4.9)
round_refused(shaped_branch_steep_heel G 1331 1 6=85.1)
round_refused(shaped_branch_too_wide E 1331 1 4=320)
round_refused(shaped_branch_long_straight I 1331 1 8=60)
round_refused(shaped_branch_past_end H 1331 1 7=650)
round_refused(shaped_branch_heel_off H 1331 1 5=150 7=150)
foreach(name shaped_branch shaped_branch_four shaped_branch_long_heel)
    itemrun_readback(${name})
endforeach()
# Rectangular taps on a round or oval main (1260): its defaults in millimetres and inches, the round main in
# four pieces from a first seam at 30, left undeveloped, a centred tap, frames round the openings with the
# margin along the main not given (the one across both ways) and given, and every pattern with a meaning of
# its own (one tap 55, 57, 64 and 904; flange panels 57, 840, 843; extensions 64, 841, 385, 904; offsets 55,
# 839, 842; oval mains 842, 843, 385). The main blanks and their openings, and the frames, are measured by
# check_main_openings.py against closed forms; every drawing and model passes check_fitting_parts.py with
# closed faces; the models close but for their open ends and the rims where the taps stand on the main.
set(MAIN_OPENINGS ${TEE_TESTS}/check_main_openings.py)
set(RECT_TAPS_TWO --tap 200:200:0:100 --tap 200:200:0:100)
function(rect_taps_case name)
    cmake_parse_arguments(TAPS "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1260 ${TAPS_RUN})
    list(GET TAPS_RUN 0 pattern)
    if(pattern MATCHES "^(57|840|843)$")
        itemrun_shapes("${name}|--faces")
    else()
        itemrun_shapes("${name}|--faces")
    endif()
    if(TAPS_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${MAIN_OPENINGS} ${ITEMRUN_CASES}/${name} ${TAPS_ARGS}
            --closed-model)
    endif()
endfunction()
rect_taps_case(rect_taps RUN 1 ARGS --main 300:300 --blank 500 --tap 200:200:0:100:90 --tap 200:200:0:100:270)
rect_taps_case(rect_taps_turned RUN 1 22=45 23=200 ARGS --main 300:300 --blank 500 --tap 200:200:0:100:45
    --tap 200:200:0:100:200)
rect_taps_case(rect_taps_imperial RUN 1 --imperial ARGS --main 12:12 --blank 20 --tap 8:8:0:4 --tap 8:8:0:4)
rect_taps_case(rect_taps_four RUN 1 o:4=3 o:6=30 ARGS --main 300:300 --blank 500:4 ${RECT_TAPS_TWO})
rect_taps_case(rect_taps_no_main RUN 1 o:4=0 ARGS --main 300:300 --blank 0 ${RECT_TAPS_TWO})
rect_taps_case(rect_taps_centred RUN 1 7=1000000 4=160 ARGS --main 300:300 --blank 500 --tap 160:200:0:170
    --tap 200:200:0:100)
rect_taps_case(rect_taps_frames RUN 1 o:8=20 ARGS --main 300:300 --blank 500 ${RECT_TAPS_TWO} --frames 20:20)
rect_taps_case(rect_taps_frames_along RUN 1 o:8=20 o:11=10 ARGS --main 300:300 --blank 500 ${RECT_TAPS_TWO}
    --frames 10:20)
rect_taps_case(rect_taps_frames_none RUN 1 o:4=0 o:8=0 o:11=0 ARGS --main 300:300 --blank 0 ${RECT_TAPS_TWO}
    --frames 0:0)
# Pattern 55 measures the offset from the tap's mid-depth: 100 - 80 puts its walls at 20 +- 100.
rect_taps_case(rect_taps_55 RUN 55 8=80 ARGS --main 300:300 --blank 500 --tap 200:200:20:100)
rect_taps_case(rect_taps_839 RUN 839 8=20 17=-20 ARGS --main 300:300 --blank 500 --tap 200:200:20:100
    --tap 200:200:-20:100)
foreach(pattern 57 64 840 841)
    rect_taps_case(rect_taps_${pattern} RUN ${pattern})
endforeach()
foreach(pattern 842 385)
    rect_taps_case(rect_taps_${pattern} RUN ${pattern} 5=100 14=100 ARGS --main 300:200 --blank 500
        --tap 200:100:0:100 --tap 200:100:0:100)
endforeach()
# The flange panels cut out of the taps' tops, 80 deep in a top 100 deep; the taps 150 long (shorter, the
# cross blank's cheek arcs run into the neighbouring flaps: the stub's own limit).
rect_taps_case(rect_taps_843 RUN 843 5=100 14=100 11=80 20=80 6=150 15=150 ARGS --main 300:200 --blank 500
    --tap 200:100:0:100 --tap 200:100:0:100)
rect_taps_case(rect_taps_842_split RUN 842 5=100 14=100 o:4=2 o:6=1000001 ARGS --main 300:200 --blank 500:2
    --tap 200:100:0:100 --tap 200:100:0:100)
# The taper from the tap's opening (150 by the main's 300) up to the branch of 200 x 200; the tap 20 long.
rect_taps_case(rect_taps_904 RUN 904 o:13=20 ARGS --main 300:300 --blank 500 --tap 150:300:0:100)
rect_taps_case(rect_taps_904_imperial RUN 904 o:13=1 --imperial)
# Refused: a tap past the main's end (B, the main length), a tap straddling the oval's half line (by its
# rotation), the oval's minor above its major (A).
round_refused(rect_taps_past_end B 1260 1 7=400)
round_refused(rect_taps_straddling K 1260 842 5=100 14=100 22=180)
round_refused(rect_taps_reversed A 1260 842 24=400)
# A flange panel as deep as the tap's top (its height, letter L).
round_refused(rect_taps_panel_too_deep L 1260 843 5=100 14=100)
foreach(name rect_taps rect_taps_842 rect_taps_843 rect_taps_904)
    itemrun_readback(${name})
endforeach()

# The main with branches added on demand (1357): no branch, three added of each style (straight collars
# measured against the saddle's closed form by check_collared_tees.py, placed at 300 along the main), in
# inches, on an oval main (its girth and the number of pieces by check_main_openings.py), without the end
# taper (end 2 the main's own, with its extension), with frames and without (margins 0), the main in four
# pieces and the oval's eighths seam code. The models close but for their open ends and the rims where the
# collars stand on the main.
set(ADDED_AT 14=300 22=300 30=300 o:3=45)
function(added_case name)
    cmake_parse_arguments(ADDED "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1357 ${ADDED_RUN})
    itemrun_shapes("${name}|--faces")
    if(ADDED_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${ADDED_ARGS})
    endif()
endfunction()
added_case(added_none RUN 1 ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_none --main 300 --blank 850 --closed-model)
added_case(added_straight RUN 1 --command=3 --choice=0 ${ADDED_AT} ARGS ${TEE_CHECK}
    ${ITEMRUN_CASES}/added_straight --main 300 --blank 850 --closed-model --opening 75:45:300:0:45
    --opening 75:45:300:0:225 --opening 75:45:300:0:315)
added_case(added_shoe RUN 1 --command=3 --choice=1 ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_shoe --main 300
    --closed-model)
added_case(added_shoe_reversed RUN 1 --command=3 --choice=2 ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_shoe_reversed
    --main 300 --closed-model)
added_case(added_imperial RUN 1 --command=3 --imperial ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_imperial
    --main 12 --blank 34 --closed-model --notched)
added_case(added_oval RUN 1 1=200 --command=2 ARGS ${MAIN_OPENINGS} ${ITEMRUN_CASES}/added_oval --main 300:200
    --blank 850 --openings 2 --closed-model)
added_case(added_oval_four RUN 1 1=200 --command=2 o:2=3 ARGS ${MAIN_OPENINGS} ${ITEMRUN_CASES}/added_oval_four
    --main 300:200 --blank 850:4 --openings 2 --closed-model)
added_case(added_oval_eighths RUN 1 1=200 --command=1 o:3=1000003 ARGS ${MAIN_OPENINGS}
    ${ITEMRUN_CASES}/added_oval_eighths --main 300:200 --blank 850 --openings 1 --closed-model)
added_case(added_no_taper RUN 1 3=0 9=40 --command=3 ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_no_taper
    --main 300 --blank 850 --closed-model --end-values 1=0,2=40 --notched)
added_case(added_frames RUN 1 --command=2 o:12=20 o:13=30 o:20=20)
added_case(added_frames_none RUN 1 --command=2 o:12=0 o:13=0 o:20=0 o:21=0)
# A margin either way frames an opening; both margins 0 frame none: two parts fewer.
add_test(NAME itemrun_added_frames_none_has_none COMMAND /bin/sh -c
    "[ $(sed -n 's/^parts //p' $0) -eq $(($(sed -n 's/^parts //p' $1) - 2)) ]"
    ${ITEMRUN_CASES}/added_frames_none/summary.txt ${ITEMRUN_CASES}/added_frames/summary.txt)
set_tests_properties(itemrun_added_frames_none_has_none PROPERTIES
    FIXTURES_REQUIRED "itemrun_added_frames;itemrun_added_frames_none")
added_case(added_four_pieces RUN 1 --command=3 o:2=3 ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_four_pieces
    --main 300 --closed-model)
# Cancelled: the chooser adds nothing.
added_case(added_cancelled RUN 1 --command=2 --choice=-1 ARGS ${TEE_CHECK} ${ITEMRUN_CASES}/added_cancelled
    --main 300 --blank 850 --closed-model --collars 0:75)
# Refused: a zero main (A), a branch past the main's end (its position, O).
round_refused(added_zero_main A 1357 1 0=0)
round_refused(added_past_end O 1357 1 --command=1 14=900)
foreach(name added_none added_straight added_shoe added_oval added_no_taper)
    itemrun_readback(${name})
endforeach()

# The oval tee with rectangular branches (1280): every pattern with a meaning of its own in millimetres and
# in inches (114 and 355 to 359 round and oval branches, 355 and 580 a round main, 377 fixed rotations,
# 580 the tap alone, 889 the outlet taper, also without its length), the main of equal sizes (round), its
# first seam at the branch, opposite it and on the seam codes, and square branches whose openings
# check_main_openings.py measures on the oval blank of girth 2 (F + pi r); the other blanks by their girth
# and openings. The models close but for their open ends and the rims where the collars stand on the main.
function(oval_tee_case name)
    cmake_parse_arguments(OVAL "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1280 ${OVAL_RUN})
    itemrun_shapes("${name}|--faces")
    if(OVAL_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${MAIN_OPENINGS} ${ITEMRUN_CASES}/${name} ${OVAL_ARGS}
            --closed-model)
    endif()
endfunction()
foreach(pattern 1 377 889)
    oval_tee_case(oval_tee_${pattern} RUN ${pattern} ARGS --main 400:300 --blank 1000 --openings 2)
    oval_tee_case(oval_tee_${pattern}_imperial RUN ${pattern} --imperial ARGS --main 16:12 --blank 40 --openings 2)
endforeach()
foreach(pattern 114 356)
    oval_tee_case(oval_tee_${pattern} RUN ${pattern} ARGS --main 400:300 --blank 1000 --openings 1)
    oval_tee_case(oval_tee_${pattern}_imperial RUN ${pattern} --imperial ARGS --main 16:12 --blank 40 --openings 1)
endforeach()
foreach(pattern 357 358 359)
    oval_tee_case(oval_tee_${pattern} RUN ${pattern} ARGS --main 400:300 --blank 1000 --openings 2)
    oval_tee_case(oval_tee_${pattern}_imperial RUN ${pattern} --imperial ARGS --main 16:12 --blank 40 --openings 2)
endforeach()
oval_tee_case(oval_tee_355 RUN 355 ARGS --main 400:400 --blank 1000 --openings 1)
oval_tee_case(oval_tee_355_imperial RUN 355 --imperial ARGS --main 16:16 --blank 40 --openings 1)
oval_tee_case(oval_tee_580 RUN 580 ARGS --main 400:400 --blank 0)
oval_tee_case(oval_tee_580_imperial RUN 580 --imperial ARGS --main 16:16 --blank 0)
oval_tee_case(oval_tee_889_no_taper RUN 889 23=0 ARGS --main 400:300 --blank 1000 --openings 2)
oval_tee_case(oval_tee_round RUN 1 1=400 ARGS --main 400:400 --blank 1000 --openings 2)
oval_tee_case(oval_tee_square RUN 1 8=90 16=90 ARGS --main 400:300 --blank 1000 --tap 300:200:0:288:90
    --tap 300:200:0:288:270)
oval_tee_case(oval_tee_round_square RUN 1 1=400 8=90 16=90 ARGS --main 400:400 --blank 1000
    --tap 300:200:0:288 --tap 300:200:0:288)
foreach(seam 1000000 1000001 1000002 1000003 1000004)
    oval_tee_case(oval_tee_seam_${seam} RUN 1 o:4=${seam} ARGS --main 400:300 --blank 1000 --openings 2)
endforeach()
oval_tee_case(oval_tee_no_main RUN 1 o:0=0 ARGS --main 400:300 --blank 0)
# Refused: the main deeper than wide (its width, A), no branch (the general message), a branch turned over
# its round's end onto the flat (its rotation, L), and the second's below (T).
round_refused(oval_tee_deep A 1280 1 1=500)
round_refused(oval_tee_none - 1280 1 5=0 13=0)
round_refused(oval_tee_onto_flat L 1280 1 11=170)
round_refused(oval_tee_second_onto_flat T 1280 1 19=350)
foreach(name oval_tee_1 oval_tee_114 oval_tee_359 oval_tee_580 oval_tee_889)
    itemrun_readback(${name})
endforeach()

# The oval main with up to four branches (1293): its defaults (a round main of equal sizes) and an oval main
# in millimetres and inches, every pattern with a meaning of its own (the single-branch shoes 135 and 118
# and tapers 154 and 136 wider than deep, as they must be), each branch kind on the oval, flares past the
# tangent (developed at its limit), the main in four pieces on a seam code with flange plates, left
# undeveloped, four branch pieces of which 118 keeps two, the neck of 135, the branches' seam code. The oval
# blanks' girth 2 (F + pi r) and their openings are counted by check_main_openings.py.
function(oval_four_case name)
    cmake_parse_arguments(FOUR "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1293 ${FOUR_RUN})
    itemrun_shapes("${name}|--faces")
    if(FOUR_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${MAIN_OPENINGS} ${ITEMRUN_CASES}/${name} ${FOUR_ARGS}
            --closed-model)
    endif()
endfunction()
oval_four_case(oval_four RUN 1 ARGS --main 300:300 --blank 700 --openings 4)
oval_four_case(oval_four_imperial RUN 1 --imperial ARGS --main 12:12 --blank 28 --openings 4)
oval_four_case(oval_four_oval RUN 1 1=200 ARGS --main 300:200 --blank 700 --openings 4)
oval_four_case(oval_four_oval_imperial RUN 1 1=8 --imperial ARGS --main 12:8 --blank 28 --openings 4)
foreach(pattern 377 378 846)
    oval_four_case(oval_four_${pattern} RUN ${pattern} 1=200 ARGS --main 300:200 --blank 700 --openings 2)
    oval_four_case(oval_four_${pattern}_imperial RUN ${pattern} 1=8 --imperial ARGS --main 12:8 --blank 28
        --openings 2)
endforeach()
# The flares of 140 and 159 half as deep as the main's round: as deep, their openings take the whole round.
foreach(pattern 140 159)
    oval_four_case(oval_four_${pattern} RUN ${pattern} 1=200 6=100 14=100 ARGS --main 300:200 --blank 700
        --openings 2)
    oval_four_case(oval_four_${pattern}_imperial RUN ${pattern} 1=8 6=4 14=4 --imperial ARGS --main 12:8
        --blank 28 --openings 2)
endforeach()
foreach(pattern 135 118 136)
    oval_four_case(oval_four_${pattern} RUN ${pattern} 1=200 5=250 ARGS --main 300:200 --blank 700 --openings 1)
    oval_four_case(oval_four_${pattern}_imperial RUN ${pattern} 1=8 5=10 --imperial ARGS --main 12:8 --blank 28
        --openings 1)
endforeach()
oval_four_case(oval_four_154 RUN 154 1=200 ARGS --main 300:200 --blank 700 --openings 1)
foreach(kind 1 2)
    oval_four_case(oval_four_kind_${kind} RUN 1 1=200 o:5=${kind} o:8=${kind} o:11=${kind} o:14=${kind}
        ARGS --main 300:200 --blank 700 --openings 4)
endforeach()
# Kind 3's feet take 300 of the main each: branches 3 and 4 stand behind 1 and 2 on a main of 900.
oval_four_case(oval_four_kind_3 RUN 1 1=200 2=900 25=550 33=550 o:5=3 o:8=3 o:11=3 o:14=3
    ARGS --main 300:200 --blank 900 --openings 4)
oval_four_case(oval_four_flared_limit RUN 1 1=200 o:5=4 6=100 8=80 ARGS --main 300:200 --blank 700 --openings 4)
oval_four_case(oval_four_twin_flared_limit RUN 1 1=200 o:5=5 o:8=5 6=100 14=100 8=80 16=80
    ARGS --main 300:200 --blank 700 --openings 4)
oval_four_case(oval_four_pieces_flanges RUN 1 1=200 o:0=3 o:1=1000002 o:17=20 ARGS --main 300:200 --blank 700:4
    --openings 2)
oval_four_case(oval_four_no_main RUN 1 1=200 o:0=0 ARGS --main 300:200 --blank 0)
# Four square straight branches on the oval, two on each round: their openings (rounded at the ends along
# the main) measured on the blank, each at its position and round the girth at its rotation.
oval_four_case(oval_four_square RUN 1 1=200 8=90 16=90 24=90 32=90 6=100 14=100 22=100 30=100 25=450 33=450
    ARGS --main 300:200 --blank 700 --rounded --tap 200:100:0:200:90 --tap 200:100:0:200:270 --tap 200:100:0:450:90
    --tap 200:100:0:450:270)
oval_four_case(oval_four_118_keep_two RUN 118 1=200 5=250 o:7=3 o:19=1)
oval_four_case(oval_four_135_neck RUN 135 1=200 5=250 37=30 o:7=4)
oval_four_case(oval_four_branch_seam RUN 1 1=200 o:20=1000001 o:7=3)
# Refused: 135 with its branch as deep as wide (its depth, G), a branch straddling the main's half line (its
# rotation, L), the main deeper than wide (A).
round_refused(oval_four_135_square G 1293 135)
# The branch of 118, 135 and 136 must be wider than deep, and their defaults make it square: refused in
# millimetres and inches by the depth (118, 135) or the width (136); a depth a millimetre (0.04 inch) under
# the width is made.
foreach(case "118|G" "135|G" "136|F")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 pattern)
    list(GET case 1 letter)
    if(NOT pattern EQUAL 135)
        round_refused(oval_four_${pattern}_square ${letter} 1293 ${pattern})
    endif()
    round_refused(oval_four_${pattern}_square_imperial ${letter} 1293 ${pattern} --imperial)
    oval_four_case(oval_four_${pattern}_just_wider RUN ${pattern} 6=199 ARGS --main 300:300 --blank 700 --openings 1)
    oval_four_case(oval_four_${pattern}_just_wider_imperial RUN ${pattern} 6=7.96 --imperial ARGS --main 12:12
        --blank 28 --openings 1)
endforeach()
round_refused(oval_four_straddling L 1293 1 1=200 11=180)
round_refused(oval_four_deep A 1293 1 1=400)
foreach(name oval_four oval_four_oval oval_four_135 oval_four_159)
    itemrun_readback(${name})
endforeach()

# The oval main with a tapered branch (1310): its defaults in millimetres and inches, the main round with its
# depth not given (its ends declared round), the two branches of 887 and the second made round (end 4
# declared round, end 3 as it was), the sharp rectangular branch on the round main of 906 in four pieces,
# 117 deeper than wide and 115, the branch flush with either side, the main in two pieces at its branch and
# left undeveloped. The blanks' girth 2 (F + pi r) (pi D on the round main) less their openings, and each
# opening's length, arc and place along the main and round the girth are measured by check_main_openings.py.
function(tapered_branch_case name)
    cmake_parse_arguments(TAPERED "" "" "RUN;ARGS" ${ARGN})
    itemrun_case(${name} 0 - 1310 ${TAPERED_RUN})
    itemrun_shapes("${name}|--faces")
    if(TAPERED_ARGS)
        itemrun_check(itemrun_${name}_closed_forms ${name} ${MAIN_OPENINGS} ${ITEMRUN_CASES}/${name} ${TAPERED_ARGS}
            --closed-model)
    endif()
endfunction()
tapered_branch_case(tapered_branch RUN 1 ARGS --main 250:175 --blank 450 --flared 150:100:0:120:90:50:30:30)
tapered_branch_case(tapered_branch_imperial RUN 1 --imperial ARGS --main 10:7 --blank 18 --openings 1)
tapered_branch_case(tapered_branch_round RUN 1 1=1000000 ARGS --main 250:250 --blank 450
    --flared 150:100:0:120:90:50:30:30)
tapered_branch_case(tapered_branch_887 RUN 887 ARGS --main 250:175 --blank 450 --flared 150:100:0:120:90:50:30:30
    --flared 150:100:0:120:270:50:30:30)
tapered_branch_case(tapered_branch_887_imperial RUN 887 --imperial ARGS --main 10:7 --blank 18 --openings 2)
tapered_branch_case(tapered_branch_887_second_round RUN 887 15=1000000 ARGS --main 250:175 --blank 450
    --openings 2)
tapered_branch_case(tapered_branch_906 RUN 906 ARGS --main 250:250 --blank 450 --flared 150:100:0:120:90:50:30:30)
tapered_branch_case(tapered_branch_906_four RUN 906 o:1=3 ARGS --main 250:250 --blank 450 --openings 1)
tapered_branch_case(tapered_branch_906_imperial RUN 906 --imperial ARGS --main 10:10 --blank 18 --openings 1)
tapered_branch_case(tapered_branch_117 RUN 117 5=100 6=140 ARGS --main 250:175 --blank 450
    --flared 100:140:0:120:90:50:30:30)
tapered_branch_case(tapered_branch_115 RUN 115 ARGS --main 250:175 --blank 450 --flared 150:100:0:120:90:50:30:30)
tapered_branch_case(tapered_branch_flush RUN 887 11=1000000 20=1000001 ARGS --main 250:175 --blank 450
    --flared 150:100:37.5:120:90:50:30:30 --flared 150:100:-37.5:120:270:50:30:30)
tapered_branch_case(tapered_branch_two_pieces RUN 1 o:0=2 o:2=1000000 ARGS --main 250:175 --blank 450:2
    --openings 1)
tapered_branch_case(tapered_branch_no_main RUN 1 o:0=0 ARGS --main 250:175 --blank 0)
# The branch angle leans the walls across the main out (0: upright), the rotation turns the branch round
# its round (the oval's upper or lower one, the round main's circle): the openings' lengths, their arcs
# between the walls' meeting angles and their middles round the girth from the seam, worked out in
# check_main_openings.py.
tapered_branch_case(tapered_branch_887_turned RUN 887 9=0 12=60 18=10 21=240 ARGS --main 250:175 --blank 450
    --flared 150:100:0:120:60:50:30:0 --flared 150:100:0:120:240:50:30:10)
tapered_branch_case(tapered_branch_887_turned_imperial RUN 887 9=0 12=60 18=10 21=240 --imperial ARGS
    --main 10:7 --blank 18 --flared 6:4:0:4.8:60:2:30:0 --flared 6:4:0:4.8:240:2:30:10)
tapered_branch_case(tapered_branch_906_turned RUN 906 9=10 12=45 ARGS --main 250:250 --blank 450
    --flared 150:100:0:120:45:50:30:10)
tapered_branch_case(tapered_branch_887_turned_seam RUN 887 9=0 12=60 18=10 21=240 o:2=1000003 ARGS --main 250:175
    --blank 450 --seam 1001 --flared 150:100:0:120:60:50:30:0 --flared 150:100:0:120:240:50:30:10)
# Refused: 117 with its branch wider than deep (its width, F), no branch (the general message), an oval's
# branch turned so far that its opening would reach over onto the flat (its rotation, M).
round_refused(tapered_branch_117_wide F 1310 117)
# 117's defaults are that branch (150 along the main, 100 deep), in inches too; a millimetre (0.04 inch)
# deeper than wide it is made.
round_refused(tapered_branch_117_wide_imperial F 1310 117 --imperial)
tapered_branch_case(tapered_branch_117_just_deeper RUN 117 6=151 ARGS --main 250:175 --blank 450
    --flared 150:151:0:120:90:50:30:30)
tapered_branch_case(tapered_branch_117_just_deeper_imperial RUN 117 6=6.04 --imperial ARGS --main 10:7 --blank 18
    --openings 1)
round_refused(tapered_branch_none - 1310 1 5=0)
round_refused(tapered_branch_onto_flat M 1310 887 12=170)
# Pattern 887's two branches turned onto one round at one place: the second cuts through the first's opening
# and is refused by its position (T); 280 further along a main of 700 both openings are cut apart in the
# main's blank, in millimetres and inches.
round_refused(tapered_branch_887_one_place T 1310 887 21=90)
round_refused(tapered_branch_887_one_place_imperial T 1310 887 21=90 --imperial)
foreach(case "tapered_branch_887_apart|2=700 19=400|--main 250:175 --blank 700 --flared 150:100:0:120:90:50:30:30 --flared 150:100:0:400:90:50:30:30"
        "tapered_branch_887_apart_imperial|2=28 19=16 --imperial|--main 10:7 --blank 28 --openings 2")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 values)
    list(GET case 2 form)
    separate_arguments(values)
    separate_arguments(form)
    itemrun_case(${name} 0 - 1310 887 21=90 ${values})
    itemrun_shapes("${name}|--faces --apart 2")
    itemrun_check(itemrun_${name}_closed_forms ${name} ${MAIN_OPENINGS} ${ITEMRUN_CASES}/${name} ${form} --closed-model)
endforeach()
foreach(name tapered_branch tapered_branch_887 tapered_branch_887_second_round tapered_branch_906
        tapered_branch_887_turned)
    itemrun_readback(${name})
endforeach()
# The job item's refresh after the command keeps the ends it declared: the main's three, then the three
# branches' by their labels; 887's second branch made round is end 4 alone, round on (14, 14).
add_test(NAME itemrun_added_straight_ends_kept COMMAND grep -q "^  6 index 0 type 2 .*\"#3\"$"
    ${ITEMRUN_CASES}/added_straight/summary.txt)
set_tests_properties(itemrun_added_straight_ends_kept PROPERTIES FIXTURES_REQUIRED itemrun_added_straight)
add_test(NAME itemrun_tapered_branch_887_second_round_ends COMMAND /bin/sh -c
    "grep -q '^  3 index 3 type 3 .* 150.0000 x 100.0000' $0 && grep -q '^  4 index 0 type 2 .* 150.0000 x 150.0000' $0"
    ${ITEMRUN_CASES}/tapered_branch_887_second_round/summary.txt)
set_tests_properties(itemrun_tapered_branch_887_second_round_ends PROPERTIES
    FIXTURES_REQUIRED itemrun_tapered_branch_887_second_round)
# The main round with its depth not given: both its ends declared round, of its width.
add_test(NAME itemrun_tapered_branch_round_ends COMMAND /bin/sh -c
    "grep -q '^  1 index 0 type 2 .* 250.0000 x 250.0000' $0 && grep -q '^  2 index 0 type 2 .* 250.0000 x 250.0000' $0"
    ${ITEMRUN_CASES}/tapered_branch_round/summary.txt)
set_tests_properties(itemrun_tapered_branch_round_ends PROPERTIES FIXTURES_REQUIRED itemrun_tapered_branch_round)
# The patterns of 1260, 1293 and 1310 not drawn in inches above, in inches with their defaults (the oval
# taps as deep as in millimetres, the flange panels inside the taps' tops, 117 deeper than wide).
foreach(pattern 55 64 839 841)
    rect_taps_case(rect_taps_${pattern}_imperial RUN ${pattern} --imperial)
endforeach()
# The flanged taps in inches with the seam the table's first (none).
foreach(pattern 57 840)
    itemrun_case(rect_taps_${pattern}_imperial 0 - 1260 ${pattern} --imperial --seams=1,0)
    itemrun_shapes("rect_taps_${pattern}_imperial|--faces")
endforeach()
foreach(pattern 842 385)
    rect_taps_case(rect_taps_${pattern}_imperial RUN ${pattern} 5=4 14=4 --imperial ARGS --main 12:8 --blank 20
        --tap 8:4:0:4 --tap 8:4:0:4)
endforeach()
itemrun_case(rect_taps_843_imperial 0 - 1260 843 5=4 14=4 11=3.2 20=3.2 6=6 15=6 --imperial --seams=1,0)
itemrun_shapes("rect_taps_843_imperial|--faces")
oval_four_case(oval_four_154_imperial RUN 154 1=8 --imperial ARGS --main 12:8 --blank 28 --openings 1)
tapered_branch_case(tapered_branch_117_imperial RUN 117 5=4 6=5.6 --imperial ARGS --main 10:7 --blank 18 --openings 1)
tapered_branch_case(tapered_branch_115_imperial RUN 115 --imperial ARGS --main 10:7 --blank 18 --openings 1)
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
