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
round_case(sections_imperial 0 ${ROUND_TESTS}/sections-imperial.txt "sections 16 0 33 8"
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
