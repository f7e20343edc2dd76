# The flat-oval transitions through itemrun, metric and imperial: oval to round (1250, patterns 103, 123 and
# 133; any other pattern has no flat part), oval to oval (1253, patterns 122, 132 and 163) and rectangular
# to oval (1249, patterns 104, 134 and 137). Each valid build checked by check_oval_transitions.py against
# the closed forms worked out there (ezdxf audits, closed model faces, the ends' girths over the pieces,
# the sides shared by neighbouring pieces, the true lengths of sides cut at the middles of the flats, the
# titles, the end extensions drawn as bands or declared); refusals by the letter they name; every case's
# item file read back byte-identical.
function(oval_transition_cases)
    itemrun_table(further ${FURTHER_TESTS}/check_oval_transitions.py closed_form ${ARGN})
endfunction()

# Oval to round, W 400, Dp 200, R 250, L 600, offsets 200 and 200 (checker: W Dp R Lb O1 O2). Pattern 123
# cuts at the flats' middles whatever the hidden piece option holds; 103 in two, four (only the pieces cut
# at n + 7 and m/2 - 1 titled) and one piece; the offset's special values: far side (W - R), flush (0),
# centred (half, also across the depth: (Dp - R) / 2 = -25); 133 with its straight part of 50 drawn as
# two bands with the extension (100 high) and the surface 50 shorter, or without it declared.
oval_transition_cases(
    "oval_round_middles|-|1250 123|oval-round 400 200 250 600 200 200 --pieces 2 --titles Left,Right --sides --girths --declared 2"
    "oval_round_middles_option|-|1250 123 o:0=1|oval-round 400 200 250 600 200 200 --pieces 2 --titles Left,Right --sides --declared 2"
    "oval_round_two|-|1250 103|oval-round 400 200 250 600 200 200 --pieces 2 --titles First_side,Second_side --girths --declared 2"
    "oval_round_four|-|1250 103 o:0=1|oval-round 400 200 250 600 200 200 --pieces 4 --titles Left,-,Right,- --girths --declared 2"
    "oval_round_one|-|1250 103 o:0=2|oval-round 400 200 250 600 200 200 --pieces 1 --girths --declared 2"
    "oval_round_far_side|-|1250 123 5=1000000|oval-round 400 200 250 600 150 200 --pieces 2 --sides --girths --declared 2"
    "oval_round_flush|-|1250 123 5=1000001|oval-round 400 200 250 600 0 200 --pieces 2 --sides --girths --declared 2"
    "oval_round_centred|-|1250 123 5=1000002 6=1000002|oval-round 400 200 250 600 75 -25 --pieces 2 --sides --girths --declared 2"
    "oval_round_bands|-|1250 133|oval-round 400 200 250 550 200 200 --pieces 2 --declared 1 --bands 100"
    "oval_round_declared|-|1250 133 7=0|oval-round 400 200 250 600 200 200 --pieces 2 --girths --declared 2"
    "oval_round_no_pattern|-|1250 1|oval-round 400 200 250 600 200 200 --pieces 0 --declared 2"
    "oval_round_deep|-|1250 123 0=200 1=400 2=300 5=1000002 6=1000002|oval-round 200 400 300 600 -50 50 --pieces 2 --girths --declared 2"
    "oval_round_imperial|-|1250 123 0=16 1=8 2=10 3=24 5=8 6=8 9=2 10=2 --imperial|oval-round 16 8 10 24 8 8 --pieces 2 --titles Left,Right --sides --girths --declared 2")

# Oval to oval, 400 x 200 to 400 x 200 (checker: W1 D1 W2 D2 Lb O1 O2). Pattern 122 always at the flats'
# middles (layout 1001); 163 by option 3: 0 the middles, 1 the half-rounds' middles (four pieces), 2 at
# the half-rounds' ends (1000: titled top and bottom); 132's straight parts of 50 at both ends drawn as
# four bands; a wider end 2 (500 x 250) centred both ways.
oval_transition_cases(
    "oval_pair_middles|-|1253 122|oval-oval 400 200 400 200 600 200 200 --pieces 2 --titles Left,Right --sides --girths --declared 2"
    "oval_pair_chosen_middles|-|1253 163 o:3=0|oval-oval 400 200 400 200 600 200 200 --pieces 2 --titles Left,Right --sides --girths --declared 2"
    "oval_pair_chosen_quarters|-|1253 163 o:3=1 o:0=1|oval-oval 400 200 400 200 600 200 200 --pieces 4 --girths --declared 2"
    "oval_pair_chosen_ends|-|1253 163 o:3=2|oval-oval 400 200 400 200 600 200 200 --pieces 2 --titles Top,Bottom --girths --declared 2"
    "oval_pair_straights|-|1253 132|oval-oval 400 200 400 200 500 200 200 --pieces 2 --declared 0 --bands 100 --band-count 4"
    "oval_pair_wider_end_2|-|1253 122 2=500 3=250 5=1000002 6=1000002|oval-oval 400 200 500 250 600 -50 -25 --pieces 2 --sides --girths --declared 2"
    "oval_pair_imperial|-|1253 122 0=16 1=8 2=12 3=6 4=24 5=4 6=2 9=2 10=2 --imperial|oval-oval 16 8 12 6 24 4 2 --pieces 2 --sides --girths --declared 2")

# Rectangular to oval, 600 x 400 to 400 x 200 (checker: W D W2 D2 Lb O1 O2), the straight part at the
# rectangle 0 unless said. Seam option 0 cuts at index 1, 3 at the flats' middles, 7 at m/8; pattern 137
# starts at m/4; option 4 at 1 mirrors the offset (-200), 2 and 3 measure it from the other sides; option 5
# at 2 measures the depth offset from the far sides (v + D - D2 = 400); the straight part of 50 at the
# rectangle; 134's straight part at the oval drawn as bands with the extension (100 high). Refused: an
# angle of 91 (F, on a pattern that lists it) and a width of 0 (A).
oval_transition_cases(
    "rect_oval|-|1249 104 8=0|rect-oval 600 400 400 200 600 200 200 --pieces 2 --girths --declared 1"
    "rect_oval_middles|-|1249 104 8=0 o:6=3|rect-oval 600 400 400 200 600 200 200 --pieces 2 --titles Left,Right --sides --girths --declared 1"
    "rect_oval_eighth|-|1249 104 8=0 o:6=7 o:0=1|rect-oval 600 400 400 200 600 200 200 --pieces 4 --girths --declared 1"
    "rect_oval_one|-|1249 104 8=0 o:0=2|rect-oval 600 400 400 200 600 200 200 --pieces 1 --girths --declared 1"
    "rect_oval_quarter|-|1249 137 8=0|rect-oval 600 400 400 200 600 200 200 --pieces 2 --girths --declared 1"
    "rect_oval_mirrored|-|1249 104 8=0 o:6=3 o:4=1|rect-oval 600 400 400 200 600 -200 200 --pieces 2 --sides --girths --declared 1"
    "rect_oval_other_side|-|1249 104 8=0 o:6=3 o:4=2 6=50|rect-oval 600 400 400 200 600 150 200 --pieces 2 --sides --girths --declared 1"
    "rect_oval_far_depth|-|1249 104 8=0 o:6=3 o:5=2 7=200|rect-oval 600 400 400 200 600 200 400 --pieces 2 --sides --girths --declared 1"
    "rect_oval_straight|-|1249 104|rect-oval 600 400 400 200 550 200 200 --pieces 2 --declared 1"
    "rect_oval_bands|-|1249 134 8=0|rect-oval 600 400 400 200 550 200 200 --pieces 2 --declared 0 --bands 100"
    "rect_oval_imperial|-|1249 104 0=24 1=16 2=16 3=8 4=24 6=8 7=8 8=0 11=2 o:6=3 --imperial|rect-oval 24 16 16 8 24 8 8 --pieces 2 --sides --girths --declared 1"
    "rect_oval_angle_91|refused F|1249 1 5=91"
    "rect_oval_no_width|refused A|1249 104 0=0")

# The oval offset with mitre joints, 600 x 400 to 400 x 400 (round), L 800, offsets 400 and 0, straight runs
# 50 (checker: W1 D1 W2 D2 L O1 O2 X7 X8 and the joint choice). Without joints one surface whatever the
# offset (also with end 2 flush with end 1's side, which a joint refuses); joints at both ends (three
# surfaces), at end 1 in four pieces each (pieces option 2), at end 2; end 1 round by its depth's special
# value; an offset the other way (-200); each mitre's two edges as long as the cut. Refused: a joint the
# run is too short for (-2), a joint with end 2 flush (O1 = 0) or within end 1's width (F), no free length
# left beside the straight runs (E), no width (A).
oval_transition_cases(
    "mitred_offset_none|-|1315 1 o:1=1|mitred-offset 600 400 400 400 800 400 0 50 50 0 --pieces 2 --girths --sides"
    "mitred_offset_none_flush|-|1315 1 5=0|mitred-offset 600 400 400 400 800 0 0 50 50 0 --pieces 1 --girths"
    "mitred_offset_both|-|1315 1 o:4=1|mitred-offset 600 400 400 400 800 400 0 50 50 1 --pieces 3 --surfaces 3 --girths"
    "mitred_offset_end_1_four|-|1315 1 o:4=2 o:1=2|mitred-offset 600 400 400 400 800 400 0 50 50 2 --pieces 8 --surfaces 2 --girths"
    "mitred_offset_end_2|-|1315 1 o:4=3|mitred-offset 600 400 400 400 800 400 0 50 50 3 --pieces 2 --surfaces 2 --girths"
    "mitred_offset_round_end_1|-|1315 1 1=1000000 o:4=1|mitred-offset 600 600 400 400 800 400 0 50 50 1 --pieces 3 --surfaces 3 --girths"
    "mitred_offset_other_way|-|1315 1 5=-200 o:4=1|mitred-offset 600 400 400 400 800 -200 0 50 50 1 --pieces 3 --surfaces 3 --girths"
    "mitred_offset_imperial|-|1315 1 0=24 1=16 2=16 3=16 4=32 5=16 7=2 8=2 9=2 10=2 o:4=1 --imperial|mitred-offset 24 16 16 16 32 16 0 2 2 1 --pieces 3 --surfaces 3 --girths"
    "mitred_offset_too_short|refused -|1315 1 o:4=1 4=200"
    "mitred_offset_joint_flush|refused F|1315 1 o:4=1 5=0"
    "mitred_offset_joint_within|refused F|1315 1 o:4=1 5=100"
    "mitred_offset_no_free_length|refused E|1315 1 o:4=2 5=0 4=50"
    "mitred_offset_no_width|refused A|1315 1 0=0")

# The oval mitred offset, 600 x 400, L 800, H 400, legs 50, extensions 50; the harness's seam allowances
# add 33 to the blank's width (checker: W D L H L1 L2 E1 E2 SEAMS KERF C0 C1 ON-END). Rolled from one blank
# lying and on end (dimension 0 the smaller), with a kerf of 3, in two and four pieces (patterns 111 and
# 113, the first seam choice moved to m/4); as three developed surfaces; patterns 110 and 112 as half-round
# blanks and side plates, lying and on end; inches. Refused: an offset too large for the run between the legs (-2), no offset (D), an offset so steep
# that the mitres leave the middle piece no run along the duct (C: it would be drawn backwards), no leg at
# end 1 (E).
oval_transition_cases(
    "oval_mitred|-|1252 1|rolled 600 400 800 400 50 50 50 50 33 0 0 0 0"
    "oval_mitred_on_end|-|1252 1 0=400 1=600|rolled 600 400 800 400 50 50 50 50 33 0 0 0 1"
    "oval_mitred_kerf|-|1252 1 --cut-tool=3|rolled 600 400 800 400 50 50 50 50 33 3 0 0 0"
    "oval_mitred_two|-|1252 111 o:3=1|rolled 600 400 800 400 50 50 50 50 33 0 0 0 0 --pieces 2"
    "oval_mitred_four|-|1252 113 o:3=2|rolled 600 400 800 400 50 50 50 50 33 0 0 0 0 --pieces 4"
    "oval_mitred_surfaces|-|1252 1 o:1=1|oval-oval 600 400 600 400 800 0 0 --pieces 3 --surfaces 3"
    "oval_mitred_surfaces_two|-|1252 111 o:1=1 o:3=1|oval-oval 600 400 600 400 800 0 0 --pieces 6 --surfaces 3"
    "oval_mitred_half_rounds|-|1252 110|rolled 600 400 800 400 50 50 50 50 33 0 0 0 0 --half-rounds"
    "oval_mitred_half_rounds_on_end|-|1252 112 0=400 1=600|rolled 600 400 800 400 50 50 50 50 33 0 0 0 1 --half-rounds"
    "oval_mitred_imperial|-|1252 1 0=24 1=16 2=32 3=16 4=2 5=2 6=2 7=2 --imperial|rolled 24 16 32 16 2 2 2 2 1.32 0 0 0 0"
    "oval_mitred_too_far|refused -|1252 1 3=500 2=200"
    "oval_mitred_no_offset|refused D|1252 1 3=0"
    "oval_mitred_no_run|refused C|1252 1 3=2000 2=400"
    "oval_mitred_no_leg|refused E|1252 1 4=0")

# The oval transition with two branches, 400 x 200 to 400 x 200 over 600 with both offsets centred (their
# defaults; offsets of 200 put end 2 200 above end 1, where branch 1, at the main's mid-height, misses it), branches 100 x
# 100 leaving both half-rounds square to them (checker: the main as oval to oval, the branches' girths, the
# openings). Pattern 894 with the main in two pieces: each opening the cut of a round branch of 100 through
# a half-round of 100; branch 1 round by its height's special value (its connector redeclared round);
# pattern 896's square prisms; 895 standing (200 x 400, the main cut at the half-rounds' middles: layout 1
# keeps the openings inside the pieces); main option 0 (only the branch surfaces, nothing declared); any
# other pattern; inches; each pattern's own defaults. Refused: offsets of 200 (branch 1 misses the main: J), branch 2 moved off the
# main (Q), branch 2 with a length but no width (Q), pattern 894 with end 1 deeper than wide (B), end 2
# (D).
oval_transition_cases(
    "branched_oval|-|1345 894 5=1000002 6=1000002 o:0=2|oval-oval 400 200 400 200 600 0 0 --pieces 6 --surfaces 3 --girths --declared 2 --branch-girths 314.159265 314.159265 --openings 2 --round-branch 100 100"
    "branched_oval_round_branch|-|1345 894 5=1000002 6=1000002 10=1000000 o:0=2|oval-oval 400 200 400 200 600 0 0 --pieces 6 --surfaces 3 --girths --declared 2 --branch-girths 314.159265 314.159265 --openings 2 --round-branch 100 100 --connector-types 3,3,2,3"
    "branched_oval_square|-|1345 896 5=1000002 6=1000002 o:0=2|oval-oval 400 200 400 200 600 0 0 --pieces 6 --surfaces 3 --girths --declared 2 --branch-girths 314.159265 314.159265 --openings 2 --square-branch 100 100"
    "branched_oval_standing|-|1345 895 0=200 1=400 2=200 3=400 5=1000002 6=1000002 o:0=2 o:4=1|oval-oval 200 400 200 400 600 0 0 --pieces 6 --surfaces 3 --girths --declared 2 --branch-girths 314.159265 314.159265 --openings 2"
    "branched_oval_branches_only|-|1345 894 5=1000002 6=1000002 o:0=0|oval-oval 400 200 400 200 600 0 0 --pieces 4 --surfaces 2 --declared 0 --branch-girths 314.159265 314.159265 --openings 0"
    "branched_oval_other_pattern|-|1345 1 5=1000002 6=1000002 o:0=2|oval-oval 400 200 400 200 600 0 0 --pieces 6 --surfaces 3 --girths --declared 2 --branch-girths 314.159265 314.159265 --openings 2 --round-branch 100 100"
    "branched_oval_imperial|-|1345 894 0=16 1=8 2=16 3=8 4=24 5=1000002 6=1000002 7=2 8=2 9=4 10=4 11=16 16=4 17=4 18=4 19=4 20=16 25=4 26=4 o:0=2 --imperial|oval-oval 16 8 16 8 24 0 0 --pieces 6 --surfaces 3 --girths --declared 2 --branch-girths 12.566371 12.566371 --openings 2 --round-branch 4 4"
    "branched_oval_defaults_1|-|1345 1|oval-oval 400 200 400 200 600 0 0 --pieces 4 --surfaces 2 --declared 0 --branch-girths 314.159265 314.159265 --openings 0"
    "branched_oval_defaults_893|-|1345 893|oval-oval 400 200 400 200 600 0 0 --pieces 4 --surfaces 2 --declared 0 --branch-girths 314.159265 314.159265 --openings 0"
    "branched_oval_defaults_894|-|1345 894|oval-oval 400 200 400 200 600 0 0 --pieces 4 --surfaces 2 --declared 0 --branch-girths 314.159265 314.159265 --openings 0"
    "branched_oval_defaults_895|-|1345 895|oval-oval 200 400 200 400 600 0 0 --pieces 4 --surfaces 2 --declared 0 --branch-girths 314.159265 314.159265 --openings 0"
    "branched_oval_defaults_896|-|1345 896|oval-oval 400 200 400 200 600 0 0 --pieces 4 --surfaces 2 --declared 0 --branch-girths 314.159265 314.159265 --openings 0"
    "branched_oval_misses|refused J|1345 894 5=200 6=200"
    "branched_oval_branch_2_off|refused Q|1345 894 5=1000002 6=1000002 23=400"
    "branched_oval_branch_2_no_width|refused Q|1345 894 5=1000002 6=1000002 18=0"
    "branched_oval_end_1_deep|refused B|1345 894 1=500"
    "branched_oval_end_2_deep|refused D|1345 894 3=500")

# Pattern 895 standing in each seam layout (option 4), metric and imperial: layout 1 keeps both openings
# inside the pieces (branched_oval_standing above, and its imperial twin here); the default layout, 0, puts
# a seam through both openings, which cuts each into a share on either piece; 2 and 3 put the seams
# elsewhere. Every opening is there, and the openings and shares of each layout cover the whole openings of
# layout 1 within 0.1% (check_opening_shares.py: shapely, ezdxf audits).
set(BRANCHED_OVAL_IMPERIAL 0=8 1=16 2=8 3=16 4=24 7=2 8=2 9=4 10=4 11=16 16=4 17=4 18=4 19=4 20=16 25=4 26=4
    --imperial)
itemrun_case(further_branched_oval_standing_imperial 0 - 1345 895 5=1000002 6=1000002 o:0=2 o:4=1
    ${BRANCHED_OVAL_IMPERIAL})
# Every pattern's defaults in inches are valid too.
foreach(pattern 1 893 894 895 896)
    itemrun_case(further_branched_oval_defaults_${pattern}_imperial 0 - 1345 ${pattern} --imperial)
endforeach()
foreach(layout 0 1 2 3)
    foreach(units metric imperial)
        set(name further_branched_oval_layout_${layout})
        set(whole further_branched_oval_standing)
        set(values 0=200 1=400 2=200 3=400)
        if(units STREQUAL imperial)
            string(APPEND name _imperial)
            string(APPEND whole _imperial)
            set(values ${BRANCHED_OVAL_IMPERIAL})
        endif()
        itemrun_case(${name} 0 - 1345 895 5=1000002 6=1000002 o:0=2 o:4=${layout} ${values})
        add_test(NAME itemrun_${name}_openings
            COMMAND /usr/bin/python3 ${FURTHER_TESTS}/check_opening_shares.py ${ITEMRUN_CASES}/${name}
                    ${ITEMRUN_CASES}/${whole} 2)
        set_tests_properties(itemrun_${name}_openings PROPERTIES FIXTURES_REQUIRED "itemrun_${name};itemrun_${whole}")
    endforeach()
endforeach()
