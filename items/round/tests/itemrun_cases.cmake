# The flat-oval straight (1277), the sections on one sheet (1324) and the end caps (1232, 1258, 1254, 1304)
# through itemrun, metric and imperial, defaults and edge dimensions: golden summaries of a few, every case's
# parts and model checked by check_round_caps.py against closed forms worked out there (ezdxf audits, every
# model face closing, shapely sizes, areas, holes and cuts), the refusals by the dimension they name, and
# each class's item file read back byte-identical.
set(ROUND_TESTS ${CMAKE_SOURCE_DIR}/items/round/tests)

# name, expected exit code, golden summary (- none), closed form for check_round_caps.py (- none), itemrun's
# arguments
function(round_case name code golden form)
    itemrun_case(${name} ${code} ${golden} ${ARGN})
    if(NOT form STREQUAL "-")
        separate_arguments(form)
        itemrun_check(itemrun_${name}_closed_form ${name} ${ROUND_TESTS}/check_round_caps.py ${ITEMRUN_CASES}/${name}
            ${form})
    endif()
endfunction()

# A refused case names its dimension by letter in the message validate shows; "-" the general message of a
# refusal that names none.
function(round_refused name letter)
    round_case(${name} 1 - - ${ARGN})
    set(text "message.*: Dimension ${letter} is not valid")
    if(letter STREQUAL "-")
        set(text "message.*: The dimensions of this item are not valid")
        set(letter none)
    endif()
    add_test(NAME itemrun_${name}_names_${letter} COMMAND grep -q "${text}" ${ITEMRUN_CASES}/${name}/run.log)
    set_tests_properties(itemrun_${name}_names_${letter} PROPERTIES FIXTURES_REQUIRED itemrun_${name})
endfunction()

# The flat-oval straight: one piece, two, four cut at the half-rounds' ends or at the quarters, standing and
# lying; the length in metres and feet; pattern 120 cut into usable lengths of 1050 - 25 - 25 and a
# remainder; pattern 165 without the piece and seam choices.
round_case(oval_straight 0 - "oval 250 150 1000 1 0" 1277 1)
round_case(oval_straight_imperial 0 - "oval 10 6 40 1 0" 1277 1 --imperial)
round_case(oval_two_pieces 0 - "oval 250 150 1000 2 2" 1277 1 o:0=1 o:1=2)
round_case(oval_four_pieces 0 ${ROUND_TESTS}/oval-four-pieces.txt "oval 400 200 1000 4 0" 1277 1 0=400 1=200 o:0=2)
round_case(oval_quarters 0 - "oval 400 200 1000 4 1" 1277 1 0=400 1=200 o:0=2 o:1=1)
round_case(oval_standing 0 - "oval 200 400 1000 4 0" 1277 1 0=200 1=400 o:0=2)
round_case(oval_metres 0 - "oval 250 150 2500 1 0" 1277 1 2=2.5 o:3=1)
round_case(oval_feet 0 - "oval 10 6 30 1 0" 1277 1 2=2.5 o:3=1 --imperial)
round_case(oval_sheet_lengths 0 ${ROUND_TESTS}/oval-sheet-lengths.txt "oval 250 150 2500 1 0 1050 25 25"
           1277 120 2=2500 o:4=3 --section=1050)
round_case(oval_by_length 0 - "oval 250 150 1000 1 0" 1277 165 o:4=2)
round_refused(oval_too_narrow A 1277 1 0=20)
round_refused(oval_metres_too_short C 1277 1 2=0.04 o:3=1)

# Sections on one sheet: a new item has none and is refused; 200, 0, 300 give one cut at 200 + t/2 with its
# division record; one section no cut; three sections two cuts; an imperial section starts at 8.
round_refused(sections_new - 1324 1)
round_case(sections_cut 0 ${ROUND_TESTS}/sections-cut.txt "sections 400 4 24 200 0 300"
           1324 1 --seams=3 --command=3 1=200 2=0 3=300 o:1=10 --cut-tool=4)
round_case(sections_one 0 - "sections 400 4 33 300" 1324 1 --command=1 1=300 --cut-tool=4)
round_case(sections_three 0 - "sections 400 3 30 100 200 300"
           1324 1 --seams=2 --command=3 1=100 2=200 3=300 o:1=5 --cut-tool=3)
round_case(sections_imperial 0 ${ROUND_TESTS}/sections-imperial.txt "sections 16 0 1.32 8"
           1324 1 --command=1 --imperial)

# The rectangular plate: the cap on its connector (its blank's flanges the rim), the ONorm cap, a plate with
# four corners, a plain rim plate; the perforated plate with counts that fit (metric, and an inch pitch of
# 0.75), without holes, and refused: its own default counts do not fit across W, a grid too wide across D,
# a pitch of 0 with counts that fit.
round_case(rectcap_connector 0 - "cap 650 450" 1232 12 --seams=1)
round_case(rectcap_imperial 0 - "cap 26 18" 1232 12 --imperial)
round_case(rectcap_onorm 0 - "cap 650 450" 1232 401)
round_case(rectcap_corners 0 - "cap 400 600" 1232 222)
round_case(rectcap_rim 0 - "cap 650 450" 1232 1)
round_case(rectcap_holes 0 ${ROUND_TESTS}/plate-perforated.txt "plate 400 600 50 50 100 100 -1 -1 10"
           1232 127 7=1000000 8=1000000)
round_case(rectcap_inch_pitch 0 - "plate 16 24 2 2 0.75 4 -1 -1 0.4"
           1232 127 5=0.75 7=1000000 8=1000000 --imperial)
round_case(rectcap_given_holes 0 - "plate 400 600 30 25 90 70 6 5 20" 1232 127 3=30 4=25 5=90 6=70 7=6 8=5 9=20)
round_case(rectcap_no_holes 0 - "plate 400 600 50 50 100 100 4 3 0" 1232 127 8=3 9=0)
round_refused(rectcap_default_holes D 1232 127)
round_refused(rectcap_too_wide C 1232 127 7=7 8=3)
round_refused(rectcap_pitch_0 E 1232 127 5=0 7=1000000 8=1000000)

# The hipped cap: a ridge of 200, two triangles, no skirt, vertical and flat hips, inches; an angle beyond 90
# refused.
round_case(hip 0 ${ROUND_TESTS}/hip.txt "hip 600 400 200 45 50" 1258 1 --seams=1)
round_case(hip_triangles 0 - "hip 400 400 200 45 50" 1258 1 0=400)
round_case(hip_no_skirt 0 - "hip 600 400 200 45 0" 1258 1 4=0)
round_case(hip_vertical 0 - "hip 600 400 200 90 50" 1258 1 3=90)
round_case(hip_flat 0 - "hip 600 400 200 0 50" 1258 1 3=0)
round_case(hip_imperial 0 - "hip 24 16 8 45 2" 1258 1 --imperial)
round_refused(hip_steep D 1258 1 3=95)

# The round cap: one spigot 50 below the centre, a plain cap, four spigots on their bolt circle (one of 0
# left out), the dome above the rim and not, a rim left to the connector, inches; a hole off the disc refused.
round_case(roundcap_spigot 0 ${ROUND_TESTS}/roundcap-spigot.txt "roundcap 500 0 150 100" 1254 79)
round_case(roundcap_plain 0 - "roundcap 500 50 0 0" 1254 60)
round_case(roundcap_four 0 - "roundcap 500 0 0 0 100 0 100 25 0 100 150 25 -100 0 100 25 0 -100 150 25" 1254 856)
round_case(roundcap_three 0 - "roundcap 500 0 0 0 0 100 150 25 -100 0 100 25 0 -100 150 25" 1254 856 5=0)
round_case(roundcap_dome 0 - "roundcap 500 50 0 0" 1254 2060 21=150)
round_case(roundcap_low_dome 0 - "roundcap 500 50 0 0" 1254 2060 21=50)
round_case(roundcap_rim_from_connector 0 - "roundcap 500 0 0 0" 1254 60 4=1000000)
round_case(roundcap_imperial 0 - "roundcap 20 0 6 4" 1254 79 --imperial)
round_refused(roundcap_off_the_disc B 1254 79 2=420)

# The flat-oval cap: one strip all round of 600 + 300 pi, two strips of 150 pi with a flanged plate, an
# overlap, the plate alone, inches; a height above the width refused.
round_case(ovalcap_one_strip 0 ${ROUND_TESTS}/ovalcap-one-strip.txt "ovalcap 600 300 1000 1 0" 1304 1 o:0=1)
round_case(ovalcap_two_strips 0 - "ovalcap 600 300 1000 0 0" 1304 1)
round_case(ovalcap_overlap 0 - "ovalcap 600 300 200 0 15" 1304 1 2=200 o:2=15)
round_case(ovalcap_plate_only 0 - "ovalcap 600 300 0 0 0" 1304 1 2=0)
round_case(ovalcap_imperial 0 - "ovalcap 24 12 40 1 0" 1304 1 o:0=1 --imperial)
round_refused(ovalcap_standing B 1304 1 0=300 1=600)

foreach(name oval_four_pieces sections_cut rectcap_holes hip roundcap_four ovalcap_two_strips)
    itemrun_readback(${name})
endforeach()

# The gored bends through itemrun, metric and imperial, defaults and edge dimensions, each case's parts and
# model checked by check_round_bends.py against closed forms worked out there.
function(round_bend_case name code form)
    itemrun_case(${name} ${code} - ${ARGN})
    if(NOT form STREQUAL "-")
        separate_arguments(form)
        itemrun_check(itemrun_${name}_closed_form ${name} ${ROUND_TESTS}/check_round_bends.py ${ITEMRUN_CASES}/${name}
            ${form})
    endif()
endfunction()

# The segmented bend: gore by gore at the defaults (R 400, half gores of 15 degrees), in inches, with the
# radius's special values (a throat of D, of D / 2), in one strip; a short extension refused by its letter
# but allowed on the model-only 2523.
round_bend_case(gored_gores 0 "gored 400 400 90 4 50 50" 1009 1 o:3=1)
round_bend_case(gored_imperial 0 "gored 16 16 90 4 2 2" 1009 1 o:3=1 --imperial)
round_bend_case(gored_throat_d 0 "gored 400 600 90 4 50 50" 1009 1 o:3=1 1=1000000)
round_bend_case(gored_throat_half 0 "gored 400 400 90 4 50 50" 1009 1 o:3=1 1=1000001)
round_bend_case(gored_six 0 "gored 300 350 60 6 0 20" 1009 1 o:3=1 0=300 1=200 2=60 3=0 4=20 o:0=6)
round_bend_case(gored_strip 0 "parts 1" 1009 1)
round_bend_case(gored_strip_imperial 0 "parts 1" 1009 1 --imperial)
# The strip of the defaults is the girth pi D wide, as the sheet rolls round the corners' arcs.
itemrun_checked("gored_strip|strips 400:200:90:4:50:50 --pieces 1" check_round_pieces.py girth)
itemrun_checked("gored_strip_imperial|strips 16:8:90:4:2:2 --pieces 1" check_round_pieces.py girth)
# The radius from legs of 400 and 500: a throat of 200, the second leg's 100 more on its extension.
round_bend_case(gored_legs 0 "gored 400 400 90 4 50 150" 1009 1 o:3=1 o:22=1 9=500)
round_refused(gored_short_end D 1009 1 3=-53.6)
# The centreline family (gores one by one, the radius the centreline's), a reducing bend, and the tail piece
# of pattern 231 in place of the last gore (and its extension's strip), in the model too.
round_bend_case(gored_centreline 0 "gored 400 400 90 4 50 50" 1009 97 1=400 5=400)
round_bend_case(gored_reducing 0 "parts 4" 1009 97 1=400 5=300)
round_bend_case(gored_tail 0 "tail 5 400 150 50" 1009 231 7=150 o:3=1)
round_bend_case(gored_model_only 0 - 1009 2523 3=-53.58)
# Automatic grouping on sheets too small for any group: the whole strip and three groupings are developed;
# the groupings that hold a run of gores already found too large are passed over undeveloped (four trials),
# and the gores end one by one; on sheets a one-gore group fits, it stops at 1-1.
round_bend_case(gored_grouping 0 "parts 4" 1009 1 o:9=1 --sheets=100x100)
add_test(NAME itemrun_gored_grouping_trials
    COMMAND grep -qx "sheet trials 4 (parts/too large): 1/1 2/2 2/2 2/2"
        ${ITEMRUN_CASES}/gored_grouping/summary.txt)
set_tests_properties(itemrun_gored_grouping_trials PROPERTIES FIXTURES_REQUIRED itemrun_gored_grouping)
round_bend_case(gored_grouping_fits 0 "parts 2" 1009 1 o:9=1 --sheets=700x1300)

# Equal gores: one strip of four (seam allowances 33 across) beside the two extensions' strips, of six, of
# five (its edges' connectors as the even strips'), seven pieces, one by one, inches; a throat of exactly 0.2
# unit scales refused.
round_bend_case(equal_strip 0 "equal 400 400 90 4 33 50 50" 1336 1)
round_bend_case(equal_six 0 "equal 300 350 60 6 33 50 50" 1336 1 0=300 1=200 2=60 o:0=6)
round_bend_case(equal_five 0 "equal 400 400 90 5 33 50 50" 1336 1 o:0=5)
round_bend_case(equal_seven 0 "parts 9" 1336 1 o:2=7)
round_bend_case(equal_one_by_one 0 "parts 6" 1336 1 o:3=1)
round_bend_case(equal_imperial 0 "parts 3" 1336 1 --imperial)
round_refused(equal_throat B 1336 1 1=5)

# The bend cut from a tube, its strip pi D by the tube's length (every cut inside it across the girth, a
# joint's rising by D tan h; the square start is the strip's edge, no cut): 2000 long, two whole bends and a
# partial one (9 cuts), nine full gores (9), two pairs of end gores (4); 5500 long, seven bends and fillers of
# 50 and 20 in the rest of 298.5 (five and two, 35 cuts); in inches. The default fillers of 0 leave the rest.
round_bend_case(tube_bends 0 "tube 400 90 4 9 2000" 1328 1 o:3=2000)
round_bend_case(tube_full_gores 0 "tube 400 90 4 9 2000" 1328 1 o:2=1 o:3=2000)
round_bend_case(tube_pairs 0 "tube 400 90 2 4 2000" 1328 1 o:0=2 o:3=2000)
round_bend_case(tube_fillers 0 "tube 400 90 4 35 5500" 1328 1 o:3=5500 o:4=50 o:5=20)
round_bend_case(tube_imperial 0 "tube 16 90 4 9 80" 1328 1 o:3=80 --imperial)

# The single gore, reducing, in two pieces, in inches; a half turn refused. Two bends with a connecting
# piece, bend 1 of two gores, in inches; a half turn refused.
round_bend_case(gore_single 0 "parts 1" 1298 1)
round_bend_case(gore_reducing 0 "parts 1" 1298 172 3=150)
round_bend_case(gore_two_pieces 0 "parts 2" 1298 1 o:0=2)
round_bend_case(gore_single_imperial 0 "parts 1" 1298 1 --imperial)
round_refused(gore_half_turn C 1298 1 2=180)
round_bend_case(twin_bends 0 "parts 7" 1282 1)
round_bend_case(twin_two_gores 0 "parts 5" 1282 1 o:2=0)
round_bend_case(twin_bends_imperial 0 "parts 7" 1282 1 --imperial)
round_refused(twin_half_turn D 1282 1 3=180)

# The octagonal bend at the defaults, at 45 degrees and in inches; a width of 0 refused.
round_bend_case(octagon 0 "octagon 250 125 90" 1341 1)
round_bend_case(octagon_45 0 "octagon 250 125 45" 1341 1 2=45)
round_bend_case(octagon_imperial 0 "octagon 10 5 90" 1341 1 0=10 1=5 --imperial)
round_refused(octagon_flat A 1341 1 0=0)

foreach(name gored_gores gored_grouping_fits equal_strip tube_fillers gore_reducing twin_bends octagon)
    itemrun_readback(${name})
endforeach()

# The gored bend with a flat (each gore's edges checked for their connectors): the defaults, a flat that is a
# diameter, the radius's special value, six gores
# in inches; a seam at the flat's centre refused.
round_bend_case(flat_bend 0 "flat 4" 1284 1)
round_bend_case(flat_diameter 0 "flat 4" 1284 1 5=165)
round_bend_case(flat_half_throat 0 "flat 4" 1284 1 1=1000001)
round_bend_case(flat_imperial 0 "flat 6" 1284 1 0=13 1=12 3=2 4=2 5=2 o:0=6 --imperial)
round_refused(flat_seam_inside - 1284 1 o:1=180)
itemrun_readback(flat_bend)

# The Y-pieces through itemrun, metric and imperial, defaults and edge dimensions, each case's parts and
# model checked by check_round_branches.py against the pieces developed there from the legs' generators.
function(round_branch_case name code form)
    itemrun_case(${name} ${code} - ${ARGN})
    if(NOT form STREQUAL "-")
        separate_arguments(form)
        itemrun_check(itemrun_${name}_generators ${name} ${ROUND_TESTS}/check_round_branches.py
            ${ITEMRUN_CASES}/${name} ${form})
    endif()
endfunction()

# The mitred Y-piece: the defaults, in inches, at 89 degrees with legs that clear their joints, at 30
# degrees with other lengths, opened at the seam's far side; at 90 degrees refused by the angle, at 89 with
# the default legs by the leg length. The flat-oval one lying, standing, of equal sizes and in inches.
round_branch_case(ymitre 0 "ymitre 200 200 50 50 45" 1236 1)
round_branch_case(ymitre_imperial 0 "ymitre 8 8 2 2 45" 1236 1 --imperial)
round_branch_case(ymitre_89 0 "ymitre 200 200 50 100 89" 1236 1 2=100 3=89)
round_branch_case(ymitre_30 0 "ymitre 300 300 80 120 30" 1236 1 0=300 1=80 2=120 3=30 o:1=180)
round_refused(ymitre_90 D 1236 1 2=100 3=90)
round_refused(ymitre_short_legs C 1236 1 3=89)
round_branch_case(ymitre_oval 0 "ymitre 300 200 50 50 45" 1363 1)
round_branch_case(ymitre_oval_standing 0 "ymitre 200 400 50 50 45" 1363 1 0=200 1=400)
round_branch_case(ymitre_oval_equal 0 "ymitre 250 250 50 50 40" 1363 1 0=250 1=250 4=40)
round_branch_case(ymitre_oval_imperial 0 "ymitre 12 8 2 2 45" 1363 1 --imperial)
foreach(name ymitre ymitre_oval)
    itemrun_readback(${name})
endforeach()

# The Y-piece with opposed outlets: the inlet and two drawn halves (the right one the left's mirror image),
# five pieces, in inches, with the outlets further out and higher, the marks' mode on; too steep and too
# flat for branches refused.
round_branch_case(yopposed 0 "yopposed 400 100 100 250 250 33 3" 1266 1)
round_branch_case(yopposed_pieces 0 "yopposed 400 100 100 250 250 33 5" 1266 1 o:1=1)
round_branch_case(yopposed_imperial 0 "yopposed 16 4 4 10 10 1.32 3" 1266 1 --imperial)
round_branch_case(yopposed_wide 0 "yopposed 400 100 100 400 250 33 5" 1266 1 3=400 o:1=1)
round_branch_case(yopposed_high 0 "yopposed 400 100 100 400 350 33 3" 1266 1 3=400 4=350 o:2=1)
round_refused(yopposed_steep - 1266 1 3=110)
round_refused(yopposed_flat - 1266 1 4=100)
itemrun_readback(yopposed)

# The round main with a segmented-bend branch: the defaults (the branch as wide as the main), a 60-degree
# bend of a smaller branch with three seams of which two repeat the first (one seam), the main left out,
# the leaning pattern 899 (its strip's inlet edge along the leaning saddle, at 45 and 60 degrees), in inches, a
# smaller branch whose bend turns a quarter on its collar; pattern 899 at 0 and 90 degrees refused by the angle
# (90, its default, leaves no bend to reach the branch height: r = H0 / cos a - Db has no value), at 89 with
# every other default made (a one-degree bend of a long radius), in millimetres and inches.
round_branch_case(branch_bend 0 "parts 5" 1285 1)
round_branch_case(branch_bend_one_seam 0 "parts 5" 1285 1 4=200 6=60 8=500 o:2=3 o:3=180 o:4=180)
round_branch_case(branch_bend_no_main 0 "parts 4" 1285 1 o:2=0)
round_branch_case(branch_bend_leaning 0 "leaning 400 200 45" 1285 899 1=1200 4=200 6=45 7=700)
round_branch_case(branch_bend_leaning_60 0 "leaning 400 150 60" 1285 899 1=1200 4=150 6=60 7=700)
round_branch_case(branch_bend_imperial 0 "parts 5" 1285 1 --imperial)
round_branch_case(branch_bend_turned 0 "parts 5" 1285 1 4=200 9=90 o:18=10)
round_refused(branch_bend_leaning_0 F 1285 899 6=0)
round_refused(branch_bend_leaning_90 F 1285 899 6=90)
round_refused(branch_bend_leaning_defaults_imperial F 1285 899 --imperial)
round_branch_case(branch_bend_leaning_89 0 "leaning 400 400 89" 1285 899 6=89)
round_branch_case(branch_bend_leaning_89_imperial 0 "leaning 16 16 89" 1285 899 6=89 --imperial)
itemrun_readback(branch_bend)

# The segmented bend with a branch: gores one by one (gore 2), a square branch of 100 on gore 3 of six, the
# gore asked past the last whole one (gore 3 of four), in inches, with the seam at the heel (the opening
# notching both side edges); in strips (the defaults: one strip and the collar), the opening cut into the
# strip over the gore's heel, on an even and an odd gore, in inches; a branch wider than its gore's heel,
# and one turned into the bend, refused. Pattern 326, the branch across the joint of gores 2 and 3 (option
# 2 left off: the gores still come one by one): at the defaults, in inches, a narrower branch leaning with
# the flow (b 70, where the shorter wall is the downstream one), with the seam at the heel, with a throat
# radius of D, across gores 4 and 5 of six leaning back; refused with only three gores.
round_branch_case(gore_branch 0 "openings 5 1" 1276 1 o:2=1)
round_branch_case(gore_branch_square 0 "openings 7 1" 1276 1 5=100 7=90 o:0=6 o:2=1 o:6=3)
round_branch_case(gore_branch_last 0 "openings 5 1" 1276 1 o:2=1 o:6=9)
round_branch_case(gore_branch_imperial 0 "openings 5 1" 1276 1 o:2=1 --imperial)
round_branch_case(gore_branch_seam_heel 0 "openings 5 0" 1276 1 o:1=180 o:2=1)
round_branch_case(gore_branch_strips 0 "openings 2 1" 1276 1)
round_branch_case(gore_branch_strips_odd 0 "openings 2 1" 1276 1 5=100 7=90 o:0=6 o:6=3)
round_branch_case(gore_branch_strips_imperial 0 "openings 2 1" 1276 1 --imperial)
round_refused(gore_branch_wide F 1276 1 5=330)
round_refused(gore_branch_into H 1276 1 7=150)
round_branch_case(gore_branch_across 0 "across 400 200 90 4 2 200 45 50" 1276 326)
round_branch_case(gore_branch_across_imperial 0 "across 16 8 90 4 2 8 45 2" 1276 326 --imperial)
round_branch_case(gore_branch_across_leaning 0 "across 400 200 90 4 2 150 70 50" 1276 326 5=150 7=70)
round_branch_case(gore_branch_across_seam_heel 0 "across 400 200 90 4 2 200 45 50" 1276 326 o:1=180)
round_branch_case(gore_branch_across_throat_d 0 "across 400 400 90 4 2 200 45 50" 1276 326 1=1000000)
round_branch_case(gore_branch_across_six 0 "across 400 200 90 6 4 200 20 50" 1276 326 7=20 o:0=6 o:6=4)
round_refused(gore_branch_across_three - 1276 326 o:0=3)
foreach(name gore_branch gore_branch_across)
    itemrun_readback(${name})
endforeach()

# The reducing tee (1264): at the defaults the main's seam runs along the branch's generator, so the
# opening notches both side edges; with the seams aside (option 2) on a main whose top line falls with its
# taper, the opening lies inside its piece and its girth edge is as long as the line where the branch of D
# meets the cone, traced there generator by generator: in inches, centred (the fallback showing (S - F) / 2),
# upright near the main's start, in three pieces cut at 30, 150 and 270 degrees. Four pieces (cut at 0, 90,
# 180 and 270 degrees), no main, no branch, extensions taken from the connectors; refused with equal
# diameters, with the footprint past the main's end, and with a branch of no size or wider than the main.
round_branch_case(reducing_tee 0 "openings 4 0" 1264 1)
round_branch_case(reducing_tee_aside 0 "reducingtee 400 250 700 75 200 45 250 4" 1264 1 3=75 o:2=1)
round_branch_case(reducing_tee_imperial 0 "reducingtee 16 10 28 3 8 45 10 4" 1264 1 3=3 o:2=1 --imperial)
round_branch_case(reducing_tee_centred 0 "reducingtee 400 250 700 75 200 45 -1 4" 1264 1 3=75 9=1000000 o:2=1)
add_test(NAME itemrun_reducing_tee_centred_shows_position
    COMMAND grep -q "J 9 input 1000000.0000 shows 223.5367" ${ITEMRUN_CASES}/reducing_tee_centred/summary.txt)
set_tests_properties(itemrun_reducing_tee_centred_shows_position PROPERTIES FIXTURES_REQUIRED itemrun_reducing_tee_centred)
round_branch_case(reducing_tee_upright 0 "reducingtee 400 150 700 125 150 90 100 4" 1264 1 1=150 3=125 6=150 8=90
                  9=100 o:2=1)
round_branch_case(reducing_tee_three 0 "reducingtee 400 250 700 75 200 45 250 6" 1264 1 3=75 o:0=3 o:2=1)
round_branch_case(reducing_tee_four 0 "openings 7 0" 1264 1 o:0=4)
round_branch_case(reducing_tee_imperial_four 0 "openings 7 0" 1264 1 o:0=4 --imperial)
round_branch_case(reducing_tee_no_main 0 "parts 1" 1264 1 o:0=0)
round_branch_case(reducing_tee_no_branch 0 "openings 3 1" 1264 1 o:1=0 o:2=1)
round_branch_case(reducing_tee_connector_extensions 0 "parts 2" 1264 1 4=1000000 5=1000000 10=1000000
                  --connectors=1,1,1)
round_refused(reducing_tee_equal A 1264 1 1=400)
round_refused(reducing_tee_past_end J 1264 1 9=600)
round_refused(reducing_tee_no_branch_size G 1264 1 6=0)
round_refused(reducing_tee_wide_branch G 1264 1 6=300)
itemrun_readback(reducing_tee)
itemrun_readback(reducing_tee_centred)

# The tee with two branches on a tapered main (1268): at the defaults the main's seam (270) runs through the
# second branch, whose opening notches both radial edges of the sector; with the seam at 0 both openings lie
# whole inside it, each as long round as the line where its branch meets the cone (traced generator by
# generator), between the apex distances of its feet and a quarter of the sweep off the edges: metric, in
# inches, with the main widening, for pattern 908 (the angle from the axis, the branch end above the main's
# side, the position to the branch's centre line) and pattern 74 (one branch), both also in inches. The main in two pieces cut
# at the seam and opposite, each branch in two, no main, no branch, the position left to the component (its
# foot shown as the fallback); refused with equal diameters, a branch along the main, a footprint past the
# main's end and a branch end below the main.
round_branch_case(tapered_tee 0 "openings 5 1" 1268 1)
round_branch_case(tapered_tee_seam_side 0 "taperedtee 300 200 600 0 5 200 45 168 90 200 45 168 270" 1268 1 o:2=0)
round_branch_case(tapered_tee_imperial 0 "taperedtee 12 8 24 0 5 8 45 6.72 90 8 45 6.72 270" 1268 1
                  0=12 1=8 2=24 3=2 4=2 5=8 6=8 8=6.72 11=2 12=8 13=8 15=6.72 18=2 o:2=0 --imperial)
round_branch_case(tapered_tee_unequal 0 "taperedtee 400 250 800 0 5 150 60 100 90 250 80 350 270" 1268 1
                  0=400 1=250 2=800 5=150 6=300 7=30 8=100 12=250 13=300 14=10 15=350 o:2=0)
round_branch_case(tapered_tee_widening 0 "openings 5 2" 1268 1 0=200 1=300 6=300 13=300 o:2=0)
round_branch_case(tapered_tee_from_side 0 "taperedtee 300 200 600 0 5 200 90 200 90 200 90 200 270" 1268 908
                  6=100 7=90 8=300 13=100 14=90 15=300 o:2=0)
round_branch_case(tapered_tee_one_branch 0 "taperedtee 300 200 600 0 4 200 45 168 90" 1268 74 o:2=0)
round_branch_case(tapered_tee_from_side_imperial 0 "taperedtee 12 8 24 0 5 8 90 8 90 8 90 8 270" 1268 908
                  6=4 7=90 8=12 13=4 14=90 15=12 o:2=0 --imperial)
round_branch_case(tapered_tee_one_branch_imperial 0 "taperedtee 12 8 24 0 4 8 45 6.72 90" 1268 74
                  0=12 1=8 2=24 3=2 4=2 5=8 6=8 8=6.72 11=2 o:2=0 --imperial)
round_branch_case(tapered_tee_main_halves 0 "openings 6 2" 1268 1 o:0=2 o:2=0)
round_branch_case(tapered_tee_branch_halves 0 "openings 7 2" 1268 1 o:1=2 o:2=0)
round_branch_case(tapered_tee_no_main 0 "parts 2" 1268 1 o:0=0)
round_branch_case(tapered_tee_no_branch 0 "openings 3 2" 1268 1 o:1=0 o:2=0)
round_branch_case(tapered_tee_automatic 0 "openings 5 2" 1268 1 8=1000000 15=1000000 o:2=0)
# Patterns 52, 53, 54, 323 and 341 only choose the dimension record's map: at the defaults they develop as
# pattern 1 does, in both unit systems.
foreach(pattern 52 53 54 323 341)
    round_branch_case(tapered_tee_pattern_${pattern} 0 "taperedtee 300 200 600 0 5 200 45 168 90 200 45 168 270"
        1268 ${pattern} o:2=0)
    round_branch_case(tapered_tee_pattern_${pattern}_imperial 0 "taperedtee 12 8 24 0 5 8 45 6.72 90 8 45 6.72 270"
        1268 ${pattern} 0=12 1=8 2=24 3=2 4=2 5=8 6=8 8=6.72 11=2 12=8 13=8 15=6.72 18=2 o:2=0 --imperial)
endforeach()
add_test(NAME itemrun_tapered_tee_automatic_shows_position
    COMMAND grep -q "I 8 input 1000000.0000 shows" ${ITEMRUN_CASES}/tapered_tee_automatic/summary.txt)
set_tests_properties(itemrun_tapered_tee_automatic_shows_position PROPERTIES FIXTURES_REQUIRED itemrun_tapered_tee_automatic)
round_refused(tapered_tee_equal A 1268 1 1=300)
round_refused(tapered_tee_along_main H 1268 1 7=90)
round_refused(tapered_tee_past_end P 1268 1 15=400)
round_refused(tapered_tee_end_below G 1268 1 6=100)
foreach(name tapered_tee tapered_tee_one_branch tapered_tee_from_side)
    itemrun_readback(${name})
endforeach()

# The tee with up to four branches on a tapered main (1243): the main, four branches and the two end strips
# at the defaults (branches at 90, 180, 270 and 0, the seam at 45 between them), each opening checked as
# the two-branch tee's; in inches; pattern 52 (one branch at 90, the seam opposite at 270), pattern 169
# (three at 90, 180 and 270, the seam at 0), pattern 173 (the branch sized by the cone, centred, with the strip
# that tells the job item its size), these three also in inches; the main
# in three pieces cut at 0, 120 and 240 degrees between three branches of 100; each branch in two; refused
# with no branch (the general message), with the main widening and with a branch lying along the main.
set(FOUR_BRANCHES "200 45 250 90 200 45 250 180 200 45 250 270 200 45 250 0")
round_branch_case(four_branch_tee 0 "taperedtee 400 250 700 45 7 ${FOUR_BRANCHES}" 1243 1)
round_branch_case(four_branch_tee_imperial 0 "taperedtee 16 10 28 45 7 8 45 10 90 8 45 10 180 8 45 10 270 8 45 10 0"
                  1243 1 0=16 1=10 2=28 3=2 4=2 5=8 6=4 8=10 11=2 12=8 13=4 15=10 18=2 19=8 20=4 22=10 25=2
                  26=8 27=4 29=10 32=2 --imperial)
round_branch_case(four_branch_tee_52 0 "taperedtee 400 250 700 270 4 200 45 250 90" 1243 52)
round_branch_case(four_branch_tee_169 0 "taperedtee 400 250 700 0 6 200 45 250 90 200 45 250 180 200 45 250 270"
                  1243 169)
round_branch_case(four_branch_tee_173 0 "openings 5 1" 1243 173)
round_branch_case(four_branch_tee_52_imperial 0 "taperedtee 16 10 28 270 4 8 45 10 90" 1243 52 --imperial)
round_branch_case(four_branch_tee_169_imperial 0 "taperedtee 16 10 28 0 6 8 45 10 90 8 45 10 180 8 45 10 270"
                  1243 169 --imperial)
round_branch_case(four_branch_tee_173_imperial 0 "openings 5 1" 1243 173 --imperial)
round_branch_case(four_branch_tee_thirds 0 "openings 8 3" 1243 169 5=100 12=100 19=100 o:0=3 o:2=120 o:3=240)
round_branch_case(four_branch_tee_branch_halves 0 "openings 11 4" 1243 1 o:1=2)
# Patterns 54 and 323 (two branches at 90 and 270, 323's lengths automatic), 341 (one branch) and 92 (four,
# turned 90, 0, 270 and 180) at their defaults in mm and inches, the main's seam moved off the openings.
foreach(units metric imperial)
    if(units STREQUAL "metric")
        set(suffix "")
        set(flag "")
        set(sizes "400 250 700")
        set(branch "200 45 250")
    else()
        set(suffix "_imperial")
        set(flag "--imperial")
        set(sizes "16 10 28")
        set(branch "8 45 10")
    endif()
    foreach(pattern 54 323)
        round_branch_case(four_branch_tee_${pattern}${suffix} 0 "taperedtee ${sizes} 0 5 ${branch} 90 ${branch} 270"
                          1243 ${pattern} o:5=0 ${flag})
    endforeach()
    round_branch_case(four_branch_tee_341${suffix} 0 "taperedtee ${sizes} 0 4 ${branch} 90" 1243 341 o:5=0 ${flag})
    round_branch_case(four_branch_tee_92${suffix} 0
                      "taperedtee ${sizes} 45 7 ${branch} 90 ${branch} 0 ${branch} 270 ${branch} 180"
                      1243 92 o:5=45 ${flag})
endforeach()

# Pattern 53 at its defaults: the one branch's axis 50 off the main's axis plane, its opening checked
# against the line where the offset branch meets the cone, traced here; in inches; the two-branch tee with
# its branches 20 off either way. An offset whose branch would pass beside the main is refused by it.
round_branch_case(four_branch_tee_53 0 "offsettee 400 250 700 270 4 200 45 250 90 50" 1243 53)
round_branch_case(four_branch_tee_53_imperial 0 "offsettee 16 10 28 270 4 8 45 10 90 2" 1243 53
                  0=16 1=10 2=28 3=2 4=2 5=8 6=4 8=10 9=2 11=2 --imperial)
# The same from the defaults in inches, whose branch offset starts at 2 like every other length.
round_branch_case(four_branch_tee_53_imperial_defaults 0 "offsettee 16 10 28 270 4 8 45 10 90 2" 1243 53 --imperial)
round_branch_case(tapered_tee_offset 0 "offsettee 300 200 600 0 5 200 45 168 90 20 200 45 168 270 -20" 1268 1
                  9=20 16=-20 o:2=0)
round_branch_case(tapered_tee_offset_imperial 0 "offsettee 12 8 24 0 5 8 45 6.72 90 0.8 8 45 6.72 270 -0.8" 1268 1
                  0=12 1=8 2=24 3=2 4=2 5=8 6=8 8=6.72 9=0.8 11=2 12=8 13=8 15=6.72 16=-0.8 18=2 o:2=0 --imperial)
round_refused(four_branch_tee_53_beside J 1243 53 9=140)
round_refused(tapered_tee_offset_beside Q 1268 1 16=60)
round_refused(four_branch_tee_no_branch - 1243 1 5=0 12=0 19=0 26=0)
round_refused(four_branch_tee_widening A 1243 1 0=250 1=400)
round_refused(four_branch_tee_along_main H 1243 1 7=180)
foreach(name four_branch_tee four_branch_tee_52 four_branch_tee_173 four_branch_tee_53 four_branch_tee_54 four_branch_tee_92
             four_branch_tee_323 four_branch_tee_341 tapered_tee_offset)
    itemrun_readback(${name})
endforeach()

# The rectangular-to-round boot, checked by check_flat_end_transitions.py: the defaults (theta 30, the developed
# arc 2094.395 and the plate's 418.879), a collar of 55 refused in millimetres (the sagitta 53.590 + 5) and
# passed in inches (+ 0.2), a chord equal to the diameter, a chord wider than the round end not valid.
function(round_transition_case name code form)
    itemrun_case(${name} ${code} - ${ARGN})
    separate_arguments(form)
    itemrun_check(itemrun_${name}_closed_form ${name} ${ROUND_TESTS}/check_flat_end_transitions.py
        ${ITEMRUN_CASES}/${name} ${form})
endfunction()
round_transition_case(round_boot 0 "boot 600 400 800 100 50 48" 1269 1)
round_transition_case(round_boot_imperial 0 "boot 600 400 800 55 50 48" 1269 1 0=600 1=400 2=800 3=55 4=50 --imperial)
round_transition_case(round_boot_diameter_chord 0 "boot 300 400 400 250 0 48" 1269 1 0=300 2=400 3=250 4=0)
round_refused(round_boot_low_collar D 1269 1 3=55)
round_refused(round_boot_low_collar_imperial D 1269 1 0=600 1=400 2=800 3=53.7 --imperial)
round_refused(round_boot_wide_chord - 1269 1 1=900)
itemrun_readback(round_boot)

# The round duct with one flattened end (D 300, h 100: the flat 141.058 degrees, its chord 282.843): one
# piece, two half a girth apart, a seam inside the flat moved to its middle, no flat, a flat through the
# centre in inches; a depth beyond the diameter and a diameter of 0 refused.
round_transition_case(flat_end 0 "flatend 300 600 100 1 0" 1288 1)
round_transition_case(flat_end_two 0 "flatend 300 600 100 2 0" 1288 1 o:1=1)
round_transition_case(flat_end_seam_in_flat 0 "flatend 300 600 100 1 60" 1288 1 o:0=60)
round_transition_case(flat_end_two_in_flat 0 "flatend 300 600 100 2 280" 1288 1 o:0=280 o:1=1)
round_transition_case(flat_end_none 0 "flatend 300 600 0 1 0" 1288 1 2=0)
round_transition_case(flat_end_imperial 0 "flatend 12 24 6 1 0" 1288 1 0=12 1=24 2=6 3=2 4=2 --imperial)
round_refused(flat_end_too_deep C 1288 1 2=301)
round_refused(flat_end_no_diameter A 1288 1 0=0)
itemrun_readback(flat_end)
itemrun_readback(flat_end_two)

# The transition between two rounded-rectangle ends: the defaults (a flat-oval end 1 of 600 x 400 into a
# round end 2 of 400), end 2 flush and centred, sharp ends, two and four pieces, in inches; a width of 0 and a
# negative radius refused.
round_transition_case(rounded_ends 0 "rounded 600 400 400 400 400 400 50 50 1" 1241 1)
round_transition_case(rounded_flush 0 "rounded 600 400 400 400 400 400 50 50 1" 1241 1 9=1000000 10=1000000)
round_transition_case(rounded_centred 0 "rounded 600 400 400 400 400 400 50 50 1" 1241 1 9=1000002 10=1000002)
round_transition_case(rounded_sharp 0 "rounded 600 400 0 400 300 0 50 50 2" 1241 1 2=0 4=300 5=0 o:0=1)
round_transition_case(rounded_ovals 0 "rounded 600 400 200 300 300 150 0 0 4" 1241 1 2=200 3=300 4=300 5=150
                      7=90 8=90 11=0 12=0 o:0=2)
round_transition_case(rounded_imperial 0 "rounded 24 16 16 16 16 16 2 2 1" 1241 1 --imperial)
round_refused(rounded_no_width A 1241 1 0=0)
round_refused(rounded_negative_radius C 1241 1 2=-1)
itemrun_readback(rounded_ends)

# The rectangular-to-round transition: the defaults in two pieces, four, one and eight, the round end flush
# and unshifted, centred (pattern 29), rounded corners, a tilted round end, an inclined rectangle (28), the
# twisted variant (324) with its length from tilt and twist, ONorm 450, no extensions (no strip), in inches;
# a length that leaves no body beyond the rectangular extension and a negative corner radius refused.
round_transition_case(rect_round 0 "rectround 600 400 250 50 50 2" 1220 1)
round_transition_case(rect_round_four 0 "rectround 600 400 250 50 50 4" 1220 1 o:0=1)
round_transition_case(rect_round_one 0 "rectround 600 400 250 50 50 1" 1220 1 o:0=2 o:14=2)
round_transition_case(rect_round_eight 0 "rectround 600 400 250 50 50 8" 1220 1 o:0=3)
round_transition_case(rect_round_flush 0 "rectround 600 400 250 50 50 2" 1220 1 5=1000000 6=1000001)
round_transition_case(rect_round_centred 0 "rectround 600 400 250 50 50 2" 1220 29)
round_transition_case(rect_round_rounded 0 "rectround 600 400 250 50 50 2" 1220 1 12=-1)
round_transition_case(rect_round_tilted 0 "rectround 600 400 250 50 50 2" 1220 1 9=15)
round_transition_case(rect_round_inclined 0 "rectround 600 400 250 50 50 2" 1220 28 4=75)
round_transition_case(rect_round_twisted 0 "rectround 600 400 250 50 50 2" 1220 324 9=20 10=15 11=1500)
round_transition_case(rect_round_onorm 0 "rectround 600 400 250 50 50 2" 1220 450)
round_transition_case(rect_round_no_spigot 0 "rectround 600 400 250 0 0 2" 1220 1 7=0 8=0)
round_transition_case(rect_round_imperial 0 "rectround 24 16 10 2 2 2" 1220 1 0=24 1=16 2=10 3=24 5=8 6=8 7=2 8=2
                      --imperial)
round_refused(rect_round_no_body D 1220 1 3=50)
round_refused(rect_round_negative_radius J 1220 1 12=-5)
# The twisted variant tilted but its reference left at the width offset's distance has no body, in inches
# as in millimetres.
round_refused(rect_round_twisted_tilt_only J 1220 324 9=30)
round_refused(rect_round_twisted_tilt_only_imperial J 1220 324 9=30 --imperial)
itemrun_readback(rect_round)
# The thickness mode corrects the rectangular extension across the slant only when the offsets agree: a
# square end centred on the round one (all four 75, the slant 7.765 degrees, the liner 0.6) gains
# 0.6 tan(3.88) = 0.0407; the default's offsets differ and keep 50.
function(rect_round_extension name value)
    itemrun_case(${name} 0 - 1220 ${ARGN} --thickness)
    add_test(NAME itemrun_${name}_extension COMMAND grep -q "selector 0 value ${value}: line"
        ${ITEMRUN_CASES}/${name}/summary.txt)
    set_tests_properties(itemrun_${name}_extension PROPERTIES FIXTURES_REQUIRED itemrun_${name})
endfunction()
rect_round_extension(rect_round_thickness 50.0407 29 0=400 1=400)
rect_round_extension(rect_round_thickness_mixed 50.0000 1)
itemrun_readback(rect_round_twisted)
