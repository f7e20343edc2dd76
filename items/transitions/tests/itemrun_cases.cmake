# The directly drawn rectangular bodies through itemrun (included by the harness's tests, whose
# itemrun_case it uses): every pattern number the classes know, metric and imperial, and the cases their
# rules turn on. Each build's drawings are read by ezdxf and measured by shapely (check_rect_bodies.py):
# every wrapper strip as long as the panel outline it wraps, the closed forms the case names, and the
# model's faces closed. A few cases also keep a golden summary, and one item of each class is read back
# and written again byte-identical.
set(RECT_BODY_TESTS ${CMAKE_SOURCE_DIR}/items/transitions/tests)
set(RECT_BODY_CHECK ${RECT_BODY_TESTS}/check_rect_bodies.py)

# name | golden summary (- none) | itemrun arguments | checker arguments
set(RECT_BODY_CASES
    # Shaped ends (1267), metric: depth 250; W 200. 349, 351 and 353 are semicircle halves.
    "shaped_189|-|1267 189|--unit 25 --depth 250 --closed"
    "shaped_314|-|1267 314|--unit 25 --depth 250 --closed"
    "shaped_317|-|1267 317|--unit 25 --depth 250 --closed"
    "shaped_346|-|1267 346|--unit 25 --depth 250 --closed"
    "shaped_347|-|1267 347|--unit 25 --depth 250 --closed"
    "shaped_348|-|1267 348|--unit 25 --depth 250 --closed"
    "shaped_349|shaped-349.txt|1267 349|--unit 25 --depth 250 --closed --semicircles 200"
    "shaped_350|-|1267 350|--unit 25 --depth 250 --closed"
    "shaped_351|-|1267 351|--unit 25 --depth 250 --closed --semicircles 200"
    "shaped_352|-|1267 352|--unit 25 --depth 250 --closed"
    "shaped_353|-|1267 353|--unit 25 --depth 250 --closed --semicircles 200"
    "shaped_369|-|1267 369|--unit 25 --depth 250 --closed"
    "shaped_390|-|1267 390|--unit 25 --depth 250 --closed"
    "shaped_397|-|1267 397|--unit 25 --depth 250 --closed"
    "shaped_828|-|1267 828|--unit 25 --depth 250 --closed"
    # The same in inches: depth 10, W 8.
    "shaped_189_imperial|-|1267 189 --imperial|--unit 1 --depth 10 --closed"
    "shaped_314_imperial|shaped-314-imperial.txt|1267 314 --imperial|--unit 1 --depth 10 --closed"
    "shaped_317_imperial|-|1267 317 --imperial|--unit 1 --depth 10 --closed"
    "shaped_346_imperial|-|1267 346 --imperial|--unit 1 --depth 10 --closed"
    "shaped_347_imperial|-|1267 347 --imperial|--unit 1 --depth 10 --closed"
    "shaped_348_imperial|-|1267 348 --imperial|--unit 1 --depth 10 --closed"
    "shaped_349_imperial|-|1267 349 --imperial|--unit 1 --depth 10 --closed --semicircles 8"
    "shaped_350_imperial|-|1267 350 --imperial|--unit 1 --depth 10 --closed"
    "shaped_351_imperial|-|1267 351 --imperial|--unit 1 --depth 10 --closed --semicircles 8"
    "shaped_352_imperial|-|1267 352 --imperial|--unit 1 --depth 10 --closed"
    "shaped_353_imperial|-|1267 353 --imperial|--unit 1 --depth 10 --closed --semicircles 8"
    "shaped_369_imperial|-|1267 369 --imperial|--unit 1 --depth 10 --closed"
    "shaped_390_imperial|-|1267 390 --imperial|--unit 1 --depth 10 --closed"
    "shaped_397_imperial|-|1267 397 --imperial|--unit 1 --depth 10 --closed"
    "shaped_828_imperial|-|1267 828 --imperial|--unit 1 --depth 10 --closed"
    # Notches at the square corners of 317's panels and beside its wrappers' straights.
    "shaped_317_notches|shaped-317-notches.txt|1267 317 o:3=5 o:4=90 o:5=6 o:6=45|--unit 25 --depth 250 --closed"
    # A start angle of 30 with a radius of 50 on halves 200 wide: the wrapper's 254.4 along the corner is the
    # panel's too (an edge line to the tangent point, not a quarter arc).
    "shaped_corner|shaped-corner.txt|1267 369 6=30 7=50 9=60|--unit 25 --depth 250 --closed"
    # Splits: special value 1 at the middle of the left halves; beyond the length only the end corner of
    # both.
    "shaped_split_middle|shaped-split-middle.txt|1267 1 14=1000001|--unit 25 --depth 250 --closed"
    "shaped_split_beyond|shaped-split-beyond.txt|1267 1 14=500 15=500|--unit 25 --depth 250 --closed"
    # Openings: 100 on the far face and the same (special value 1) on the near face; 314's not given.
    "shaped_openings|shaped-openings.txt|1267 314 10=100 12=1000001|--unit 25 --depth 250 --closed --openings 50"
    "shaped_openings_split|-|1267 317 10=100 12=60 14=1000001 15=1000001|--unit 25 --depth 250 --closed --openings 50,30"
    # Wrapper holes: a depth above the threshold takes two rows of two holes at each strip end.
    "shaped_holes|shaped-holes.txt|1267 1 o:2=1 --takeoff=rectItemValue1=200 --takeoff=rectItemValue2=40 --takeoff=rectItemValue3=30 --takeoff=rectItemValue4=25 --takeoff=rectItemValue5=50 --takeoff=rectItemValue6=60 --takeoff=storedValueC=8|--unit 25 --depth 250 --closed --strip-holes 8"
    "shaped_holes_one_row|-|1267 1 o:2=1 5=150 --takeoff=rectItemValue1=200 --takeoff=rectItemValue3=30 --takeoff=rectItemValue4=25 --takeoff=rectItemValue5=50 --takeoff=rectItemValue6=60 --takeoff=storedValueC=8|--unit 25 --depth 150 --closed --strip-holes 4"
    # Independent halves (1274). 369: W 400, L 1000, no insets: radii 200, straights 600 (each half 182831.85);
    # option 2 = 1 splits the left halves 300 from their far end, 2 both.
    "halves_369|-|1274 369 0=400 3=1000 1=0 2=0|--unit 25 --depth 250 --closed --panel-areas 182831.8531,182831.8531,182831.8531,182831.8531 --strip-lengths 1228.3185,1228.3185"
    "halves_369_split_left|-|1274 369 0=400 3=1000 1=0 2=0 o:2=1|--unit 25 --depth 250 --closed --panel-areas 182831.8531,91415.9265,91415.9265 --strip-lengths 1228.3185,614.1593,614.1593"
    "halves_369_split_both|halves-369-split-both.txt|1274 369 0=400 3=1000 1=0 2=0 o:2=2|--unit 25 --depth 250 --closed --panel-areas 91415.9265,91415.9265,91415.9265,91415.9265 --strip-lengths 614.1593,614.1593,614.1593,614.1593"
    "halves_390|-|1274 390|--unit 25 --depth 250 --closed"
    "halves_828|-|1274 828|--unit 25 --depth 250 --closed"
    "halves_390_split|halves-390-split.txt|1274 390 3=1000 7=100 9=100 10=300 o:2=1|--unit 25 --depth 250 --closed"
    "halves_general|-|1274 1|--unit 25 --depth 250 --closed"
    # A slope of 60 degrees: the straight leans out, L / cos 60 along the wrapper.
    "halves_slope|halves-slope.txt|1274 1 20=60 21=60|--unit 25 --depth 250 --closed --strip-lengths 800,800"
    "halves_openings_split|halves-openings-split.txt|1274 1 3=600 4=600 10=100 12=160 14=200 15=250|--unit 25 --depth 250 --closed --openings 50,80"
    "halves_unequal|-|1274 1 3=600 4=400 1=150 8=20 9=40 16=10 17=30 19=50|--unit 25 --depth 250"
    "halves_369_imperial|halves-369-imperial.txt|1274 369 --imperial 0=16 3=40 1=0 2=0 o:2=2|--unit 1 --depth 10 --closed"
    "halves_390_imperial|-|1274 390 --imperial|--unit 1 --depth 10 --closed"
    "halves_828_imperial|-|1274 828 --imperial|--unit 1 --depth 10 --closed"
    "halves_general_imperial|-|1274 1 --imperial|--unit 1 --depth 10 --closed"
    # Half-round end (1275): R 200, S 200, depth 200, point angle 5. 368 has a square end.
    "round_end_368|round-end-368.txt|1275 368|--unit 25 --depth 200 --kind half-round --closed --half-round 200,200,0,-1"
    "round_end|-|1275 1|--unit 25 --depth 200 --kind half-round --closed --half-round 200,200,5,-1"
    # A pointed end is split at R whatever was given; a square end where given, at most at 2R.
    "round_end_point_split|round-end-point-split.txt|1275 1 4=100|--unit 25 --depth 200 --kind half-round --closed --seam-x 0 --half-round 200,200,5,200"
    "round_end_square_split|-|1275 368 4=150|--unit 25 --depth 200 --kind half-round --closed --seam-x 50 --half-round 200,200,0,150"
    "round_end_beyond|round-end-beyond.txt|1275 368 4=500|--unit 25 --depth 200 --kind half-round --half-round 200,200,0,400"
    # An angle of 80: the flat parts take it, the model stops at 75 (S + R tan 75).
    "round_end_steep|-|1275 1 3=80|--unit 25 --depth 200 --kind half-round --closed --half-round 200,200,80,-1 --model-max-y 946.4101615"
    "round_end_368_imperial|round-end-368-imperial.txt|1275 368 --imperial|--unit 1 --depth 8 --kind half-round --closed --half-round 8,8,0,-1"
    "round_end_imperial|-|1275 1 --imperial|--unit 1 --depth 8 --kind half-round --closed --half-round 8,8,5,-1"
)
foreach(entry ${RECT_BODY_CASES})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 golden)
    list(GET entry 2 run)
    list(GET entry 3 check)
    separate_arguments(run)
    separate_arguments(check)
    if(NOT golden STREQUAL "-")
        set(golden ${RECT_BODY_TESTS}/golden/${golden})
    endif()
    itemrun_case(${name} 0 ${golden} ${run})
    itemrun_check(itemrun_${name}_shapes ${name} ${RECT_BODY_CHECK} ${ITEMRUN_CASES}/${name} ${check})
endforeach()

# Refused before anything is drawn: a radius above the half-width, a half-width below 0.04 inch, and 369's
# defaults, whose insets of 200 are wider than half its width of 200.
itemrun_case(shaped_radius_too_large 1 - 1267 369 7=250)
itemrun_case(halves_too_thin_imperial 1 - 1274 1 1=0.03 --imperial)
itemrun_case(halves_369_defaults 1 - 1274 369)
itemrun_case(halves_369_defaults_imperial 1 - 1274 369 --imperial)

# One item of each class read back and written again byte for byte.
foreach(name shaped_317_notches halves_369_split_both round_end_point_split)
    itemrun_readback(${name})
endforeach()

# The round breeches: two legs, one and two middle outlets, leg 1 aimed at the main's centre, leg 1 flush
# with the main's side, the extensions on the end paths (only the main's marker left), in inches; each
# case's halves measured by check_round_breeches.py against the surface laid out there again, the second
# the first's mirror image. A tilt above 80 degrees refused.
function(round_breeches_case name values)
    itemrun_case(${name} 0 - ${ARGN})
    separate_arguments(values)
    itemrun_check(itemrun_${name}_surface ${name} ${RECT_BODY_TESTS}/check_round_breeches.py
        ${ITEMRUN_CASES}/${name} breeches ${values})
endfunction()
round_breeches_case(breeches "200 150 100 0 0 300 40 22.5 22.5 0 1 48 3" 1322 1)
round_breeches_case(breeches_one_middle "200 150 100 125 0 300 40 22.5 22.5 0 88 48 4" 1322 88)
round_breeches_case(breeches_two_middle "200 150 100 125 125 300 40 22.5 22.5 0 89 48 5" 1322 89)
round_breeches_case(breeches_centred "200 150 100 0 0 300 40 22.5 22.5 0 86 48 3" 1322 86)
round_breeches_case(breeches_flush "200 150 100 0 0 300 40 30 10 1 1 48 3" 1322 1 7=30 8=10 o:1=1)
round_breeches_case(breeches_on_paths "200 150 100 0 0 300 40 22.5 22.5 0 1 48 1" 1322 1 o:0=1)
round_breeches_case(breeches_imperial "8 6 4 5 5 12 1.6 22.5 22.5 0 89 48 5" 1322 89 --imperial)
itemrun_case(breeches_tilt_81 1 - 1322 1 7=81)
# The crotch notches: with seam 2 adding nothing each crotch line is notched at both ends (one crotch, and
# three between two middle outlets); with a shop seam on it (the cases above) the crotch is a seam path.
round_breeches_case(breeches_notched "200 150 100 0 0 300 40 22.5 22.5 0 1 48 3" 1322 1 --seams=1,0)
round_breeches_case(breeches_notched_two "200 150 100 125 125 300 40 22.5 22.5 0 89 48 5" 1322 89 --seams=1,0)
itemrun_check(itemrun_breeches_notched_crotch breeches_notched ${RECT_BODY_TESTS}/check_round_breeches.py
    ${ITEMRUN_CASES}/breeches_notched crotch 1 1)
itemrun_check(itemrun_breeches_notched_two_crotch breeches_notched_two ${RECT_BODY_TESTS}/check_round_breeches.py
    ${ITEMRUN_CASES}/breeches_notched_two crotch 3 1)
itemrun_check(itemrun_breeches_crotch breeches ${RECT_BODY_TESTS}/check_round_breeches.py
    ${ITEMRUN_CASES}/breeches crotch 1 0)
itemrun_readback(breeches_two_middle)

# The breeches with radial legs: four equal legs, three (pattern 90: six panels and four markers), four
# of different sizes and tilts, in inches; each panel measured by check_round_breeches.py against its
# triangles laid out there again.
function(round_radial_case name values)
    itemrun_case(${name} 0 - ${ARGN})
    separate_arguments(values)
    itemrun_check(itemrun_${name}_panels ${name} ${RECT_BODY_TESTS}/check_round_breeches.py
        ${ITEMRUN_CASES}/${name} radial ${values})
endfunction()
round_radial_case(radial "25 200 100 100 100 100 300 40 22.5 22.5 22.5 22.5 4 48 5" 1323 1)
round_radial_case(radial_three "25 200 100 100 100 0 300 40 22.5 22.5 22.5 0 3 48 4" 1323 90)
round_radial_case(radial_mixed "25 200 80 120 100 60 300 25 10 30 0 45 4 48 5"
    1323 1 1=80 2=120 3=100 4=60 6=25 7=10 8=30 9=0 10=45)
round_radial_case(radial_imperial "1 8 4 4 4 4 12 1.6 22.5 22.5 22.5 22.5 4 48 5" 1323 1 --imperial)
itemrun_case(radial_tilt_81 1 - 1323 1 8=81)
itemrun_readback(radial)

# The round reducer, the oval transition and obliquely cut pipe, the conical tap with an oblique cut and
# the dished end cap: each case's parts and model checked by check_round_transitions.py against closed forms
# worked out there, the refusals by the dimension they name (the round items' round_refused), one item of
# each class read back.
set(ROUND_TRANSITION_CHECK ${RECT_BODY_TESTS}/check_round_transitions.py)
function(round_transition_case name form)
    itemrun_case(${name} 0 - ${ARGN})
    separate_arguments(form)
    itemrun_check(itemrun_${name}_closed_form ${name} ${ROUND_TRANSITION_CHECK} ${ITEMRUN_CASES}/${name} ${form})
endfunction()

# Reducers: the concentric defaults a sector of slant 304.138 between radii 912.414 and 608.276; the taper
# angle 10 given (L = 50 / tan 10); an increaser; inches; the eccentric body triangulated, in one piece and
# in three from 300 degrees; refused: D1 = 0 with its extension, both 0, a taper angle of 0.
round_transition_case(reducer_cone "cone 300 200 300" 1221 51)
round_transition_case(reducer_taper_angle "cone 300 200 283.56409098088545" 1221 51 o:7=1 7=10)
round_transition_case(reducer_increaser "cone 200 300 300" 1221 51 0=200 1=300)
# The sector cut at its seams for every piece count, into equal pieces: 500 to 250 over 400 in two and three,
# metric and imperial, and three seams in two rings. The regrouping flag makes an odd count even (every
# piece halved: three seams give six pieces) and leaves an even count alone.
round_transition_case(reducer_cone_pieces "cone 300 200 300 3 2" 1221 51 o:2=3 o:4=2)
round_transition_case(reducer_cone_unflagged "cone 300 200 300 3 1" 1221 51 o:2=3)
round_transition_case(reducer_cone_two "cone 500 250 400 2 1" 1221 51 0=500 1=250 2=400 o:2=2)
round_transition_case(reducer_cone_three "cone 500 250 400 3 1" 1221 51 0=500 1=250 2=400 o:2=3)
round_transition_case(reducer_cone_two_imperial "cone 20 10 16 2 1" 1221 51 0=20 1=10 2=16 o:2=2 --imperial)
round_transition_case(reducer_cone_three_imperial "cone 20 10 16 3 1" 1221 51 0=20 1=10 2=16 o:2=3 --imperial)
round_transition_case(reducer_cone_regrouped_odd "cone 500 250 400 6 1" 1221 51 0=500 1=250 2=400 o:2=3 o:6=1)
round_transition_case(reducer_cone_regrouped_odd_rings "cone 300 200 300 6 2" 1221 51 o:2=3 o:4=2 o:6=1)
round_transition_case(reducer_cone_regrouped_even "cone 500 250 400 2 1" 1221 51 0=500 1=250 2=400 o:2=2 o:6=1)
round_transition_case(reducer_cone_regrouped_imperial "cone 20 10 16 6 1" 1221 51 0=20 1=10 2=16 o:2=3 o:6=1
    --imperial)
round_transition_case(reducer_cone_imperial "cone 12 8 12" 1221 51 0=12 1=8 2=12 --imperial)
round_transition_case(reducer_eccentric "surface 300 200 300 -50 0 1" 1221 1)
round_transition_case(reducer_eccentric_seams "surface 300 200 300 -50 0 3" 1221 1 o:2=3 o:3=300)
round_transition_case(reducer_second_offset "surface 300 200 300 -50 50 1" 1221 162 4=100)
round_transition_case(reducer_eccentric_imperial "surface 12 8 12 -2 0 1" 1221 1 0=12 1=8 2=12 3=4 --imperial)
# The triangulated bodies' rungs against their generators in space.
foreach(entry "reducer_eccentric|300 200 300 -50 0" "reducer_eccentric_seams|300 200 300 -50 0"
        "reducer_second_offset|300 200 300 -50 50" "reducer_eccentric_imperial|12 8 12 -2 0")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 values)
    separate_arguments(values)
    itemrun_check(itemrun_${name}_rungs ${name} ${ROUND_TRANSITION_CHECK} ${ITEMRUN_CASES}/${name} rungs ${values})
endforeach()
round_refused(reducer_point_extension E 1221 51 0=0 --seams=0,0)
round_refused(reducer_both_points A 1221 51 0=0 1=0 5=0 6=0)
round_refused(reducer_taper_zero D 1221 51 o:7=1 7=0)

# The obliquely cut pipe at 20 degrees, in three pieces, in inches; the oval transition; a cut of 90 refused.
round_transition_case(oblique_pipe "oblique 400 20 300" 1297 149)
round_transition_case(oblique_pipe_seams "valid" 1297 149 o:0=3)
round_transition_case(oblique_pipe_imperial "oblique 16 20 12" 1297 149 0=16 4=12 --imperial)
round_transition_case(oval_transition "valid" 1297 1)
round_transition_case(oval_transition_imperial "valid" 1297 1 --imperial)
round_refused(oblique_pipe_square C 1297 149 6=90)

# The conical tap: cut square on a cylinder (W = D0, N = R0) with its flange and without; the defaults;
# inches; a cut along the cone's side refused.
round_transition_case(oblique_tap_square "tap 200 200 100 25" 1292 1 4=90 6=0)
round_transition_case(oblique_tap_no_flange "tap 200 200 100 0" 1292 1 4=90 6=0 5=0)
round_transition_case(oblique_tap "valid" 1292 1)
round_transition_case(oblique_tap_imperial "valid" 1292 1 --imperial)
round_refused(oblique_tap_along_side E 1292 1 4=15)

# The dished end: the defaults (crown 700 and knuckle 200 for a height of 300, alpha = asin(300 / 500)),
# a hemisphere, the 30-degree crown, a hole in the knuckle, inches; refused: taps reaching the base and a
# crown radius shorter than the knuckle's.
round_transition_case(dished "gores 16 39.269908169872416 535.5665215218658 100 196.34954084936206 0 0" 1279 1)
round_transition_case(dished_hemisphere "gores 16 0 785.3981633974482 100 196.34954084936206 0 0"
    1279 1 1=0 2=500 4=500)
round_transition_case(dished_thirty "gores 16 39.269908169872416 542.0674195732713 100 196.34954084936206 0 0"
    1279 1 o:2=2)
round_transition_case(dished_knuckle_hole "gores 16 176.71458676442586 144.54684956268312 100 196.34954084936206 0 0"
    1279 1 1=900)
round_transition_case(dished_four_parts "gores 4 39.269908169872416 535.5665215218658 100 196.34954084936206 0 0"
    1279 1 o:1=4)
round_transition_case(dished_imperial "valid" 1279 1 --imperial)
# A tap of 100 at 300 from the axis, 100 above its highest foot point: the gores and one tap piece, whose
# rungs are the tap's vertical generators down to the dome.
round_transition_case(dished_tap "gores 16 39.269908169872416 535.5665215218658 100 196.34954084936206 0 0"
    1279 1 7=100 9=300)
itemrun_check(itemrun_dished_tap_foot dished_tap ${ROUND_TRANSITION_CHECK} ${ITEMRUN_CASES}/dished_tap
    tapfoot 1000 300 200 300 100 100 48)
round_refused(dished_taps_to_base J 1279 1 7=100 9=460)
round_refused(dished_impossible - 1279 1 o:2=1 3=100)

foreach(name reducer_eccentric_seams oblique_pipe oblique_tap_square dished)
    itemrun_readback(${name})
endforeach()

# The rectangular dip (1229), checked by check_dips.py against the shape itself: the defaults in both units,
# a narrower and a wider end 2 (its side-A slope solved), a shallower slope, no leg at end 1 (no notch at
# that bend), and the refusals: a slope outside 10 to 80 (H), ends differing by the dip's depth (no drop on
# side B) and a wider end no heel can reach.
itemrun_table(dip ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_dips.py shapes
    "defaults|-|1229 1|--side-b-notches 4"
    "imperial|-|1229 1 --imperial|--side-b-notches 4"
    "wider_end_2|-|1229 1 2=320|"
    "wider_end_1|-|1229 1 0=320|"
    "wider_end_2_at_30|-|1229 1 2=400 7=30|"
    "slope_30_imperial|-|1229 1 7=30 --imperial|"
    "no_leg_1|-|1229 1 4=0|--side-b-notches 3"
    "slope_5|refused H|1229 1 7=5"
    "slope_85|refused H|1229 1 7=85"
    "no_side_b_drop|refused -|1229 1 2=600"
    "heel_out_of_reach|refused -|1229 1 2=400"
)

# The breeches with two outlets side by side (1228), checked by check_side_breeches.py: the crotch where the
# diagonals cross (an independent line intersection) or at K, the panels in true lengths, the crotch panel's
# depth there; the defaults in both units, K given, equal depths without an offset (flat cheeks), outlet 1
# inside the main end's side, the ONorm pattern (S read the other way, the outlets at the main depth); the
# refusals: K beyond the body or before it, and collars longer than the fitting (all by the length, F); a gap
# between the outlets of 0 or less (G; I in the ONorm order), with no part developed, while a gap of 1 stands.
itemrun_table(side_breeches ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_side_breeches.py shapes
    "defaults|-|1228 1|"
    "imperial|-|1228 1 --imperial|"
    "crotch_given|-|1228 1 11=300|--crotch-given"
    "flat|-|1228 1 4=400 8=0|"
    "outlet_inside|-|1228 1 7=100|"
    "onorm|-|1228 480|--onorm"
    "crotch_beyond|refused F|1228 1 11=700"
    "crotch_before|refused F|1228 1 11=-10"
    "collars_past_length|refused F|1228 1 9=400 10=400"
    "gap_one|-|1228 1 6=1|"
    "gap_zero|refused G|1228 1 6=0"
    "gap_negative|refused G|1228 1 6=-1"
    "gap_zero_imperial|refused G|1228 1 6=0 --imperial"
    "onorm_gap_zero|refused I|1228 480 6=0"
)
foreach(name gap_zero gap_negative gap_zero_imperial onorm_gap_zero)
    add_test(NAME itemrun_side_breeches_${name}_no_part
        COMMAND grep -qx "parts 0" ${ITEMRUN_CASES}/side_breeches_${name}/summary.txt)
    set_tests_properties(itemrun_side_breeches_${name}_no_part PROPERTIES FIXTURES_REQUIRED itemrun_side_breeches_${name})
endforeach()
# The round breeches with a developed main (1367): its defaults in millimetres and inches; the heights not
# given (derived from the higher leg, also for level legs); unequal legs; each seam place; each case's parts
# and model checked by check_developed_breeches.py (the model open only at the three ends worked out there,
# equal legs' parts of one area) and by check_fitting_parts.py (outlines closed and valid, faces planar).
# Refused: a leg along the main's end, an overall height below the crotch.
set(DEVELOPED_BREECHES_CHECK ${RECT_BODY_TESTS}/check_developed_breeches.py)
# Each "name|pattern and arguments[:flag]" entry an itemrun case of the class, checked by check_fitting_parts.py
# (outlines closed and valid, faces planar) and by the script (CASES_DIR name[:flag]).
function(item_cases_checked_by script class)
    foreach(entry ${ARGN})
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 arguments)
        string(REGEX MATCH ":[a-z]+$" flag "${arguments}")
        string(REGEX REPLACE ":[a-z]+$" "" arguments "${arguments}")
        separate_arguments(arguments)
        itemrun_case(${name} 0 - ${class} ${arguments})
        itemrun_shapes("${name}|--faces")
        itemrun_check(itemrun_${name}_closed_forms ${name} ${script} ${ITEMRUN_CASES} ${name}${flag})
    endforeach()
endfunction()
item_cases_checked_by(${DEVELOPED_BREECHES_CHECK} 1367
    "dbreeches|1" "dbreeches_imperial|1 --imperial" "dbreeches_derived|1 8=1000000 9=1000000"
    "dbreeches_unequal|1 2=300 3=500 4=30 5=450 7=60" "dbreeches_seam_1|1 o:3=1" "dbreeches_seam_2|1 o:3=2"
    "dbreeches_seam_3|1 o:3=3" "dbreeches_level|1 4=90 7=90 8=1000000")
round_refused(dbreeches_flat_leg E 1367 1 4=0 8=1000000)
round_refused(dbreeches_low I 1367 1 8=100)
foreach(name dbreeches dbreeches_derived dbreeches_unequal)
    itemrun_readback(${name})
endforeach()

# The round breeches with two angled legs (1242): every pattern number with a layout of its own (1 the
# default, 73 and 869 offset legs, 99, 100 and 863) in millimetres, the default and 863 in inches; unequal
# legs; offset across (z1, and z2 not given); each seam place; each seam edge kind. check_developed_breeches.py
# (":same" where the legs are alike) and check_fitting_parts.py check each; one refusal; read-backs.
item_cases_checked_by(${DEVELOPED_BREECHES_CHECK} 1242
    "abreeches_1|1:same" "abreeches_73|73:same" "abreeches_99|99:same" "abreeches_100|100:same"
    "abreeches_863|863:same" "abreeches_869|869" "abreeches_imperial|1 --imperial:same"
    "abreeches_863_imperial|863 --imperial:same" "abreeches_unequal|1 6=150 7=30"
    "abreeches_100_unequal|100 6=150 7=30 8=250" "abreeches_across|73 16=40 17=1000000"
    "abreeches_869_apart|869 5=1000000 15=600" "abreeches_seam_1|1 o:3=1:same" "abreeches_seam_2|1 o:3=2:same"
    "abreeches_seam_3|1 o:3=3:same" "abreeches_second_kind|1 o:4=1:same" "abreeches_no_elements|1 o:4=2:same")
round_refused(abreeches_upright_offset - 1242 73 2=0 7=0 5=-200 10=-200)
foreach(name abreeches_1 abreeches_863 abreeches_869_apart abreeches_across)
    itemrun_readback(${name})
endforeach()

# The double-bend offset (1225), checked by check_double_offsets.py against the shape itself: the defaults
# in both units, square turns (pattern 11) with their heel and corner notches, with fixture air turn records
# on both turns (the rails from corner to corner, the holes) and without, a square throat beside a straight
# of 0 (no notch), one square throat, a wider end 2; refused by the parameter that drives a straight
# negative instead of a crossed cheek: an offset below H1 + T2 (G), an overall length below L1 + L2 (D),
# a heel (H) and a throat (I) longer than their legs, and no width (A).
itemrun_table(double_offset ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_double_offsets.py shapes
    "defaults|-|1225 1|--no-airturns --heel-notches 0 --corner-notches 0"
    "imperial|-|1225 1 --imperial|"
    "square|-|1225 11|--overall --heel-notches 2 --corner-notches 2 --no-airturns"
    "square_airturns|-|1225 11 --airturn=50,-1002,6,35,0,0|--overall --heel-notches 2 --corner-notches 2 --airturns"
    "square_airturns_imperial|-|1225 11 --imperial --airturn=2,-1002,0.25,1.4,0,0|--overall --airturns"
    "radiused_airturns|-|1225 1 --airturn=50,-1002,6,35,0,0|--no-airturns"
    "square_beside_empty|-|1225 1 6=200 9=100 10=0|--heel-notches 0 --corner-notches 0"
    "square_throat|-|1225 1 10=0|--heel-notches 0 --corner-notches 1"
    "wider_end_2|-|1225 1 2=500|"
    "offset_too_small|refused G|1225 1 6=200"
    "overall_too_short|refused D|1225 11 3=400"
    "heel_past_leg|refused H|1225 1 7=700"
    "throat_past_leg|refused I|1225 1 8=300"
    "no_width_1|refused A|1225 1 0=0"
)

# The cone-ended round body (1273), checked by check_cone_ended.py against the closed forms worked out there:
# W 200, L 300, main 400 (L' = 100 where the main is a dimension, 300 for 314 and 834); 834 draws per sector
# and half its ring, cone and body strip, and a collar strip where the collar's radius is above 0; in inches W 8, L 12, main 16. The defaults close
# the cone (E1 not given) with A = 0: flat half discs.
itemrun_table(cone_ended ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_cone_ended.py pieces
    "309|-|1273 309|--unit 25 --W 200 --length 100 --main 400 --cones 2 --rings 0 --strips 2 --open-loops s --main-span 4"
    "319|-|1273 319|--unit 25 --W 200 --length 100 --main 400 --cones 2 --rings 0 --strips 2 --open-loops s --main-span 4"
    "314|-|1273 314|--unit 25 --W 200 --length 300 --cones 2 --rings 2 --strips 2"
    "other|-|1273 1|--unit 25 --W 200 --length 100 --cones 2 --rings 2 --strips 2"
    "834|-|1273 834|--unit 25 --W 200 --length 300 --parts 24"
    "309_imperial|-|1273 309 --imperial|--unit 1 --W 8 --length 4 --main 16 --cones 2 --rings 0 --strips 2 --open-loops s --main-span 4"
    "319_imperial|-|1273 319 --imperial|--unit 1 --W 8 --length 4 --main 16 --cones 2 --rings 0 --strips 2 --open-loops s --main-span 4"
    "314_imperial|-|1273 314 --imperial|--unit 1 --W 8 --length 12 --cones 2 --rings 2 --strips 2"
    "834_imperial|-|1273 834 --imperial|--unit 1 --W 8 --length 12 --parts 24"
    # A slope of 30 with openings: cone pieces on the slant W / cos 30 sweeping 180 cos 30 per half.
    "314_sloped|-|1273 314 2=30 4=100 5=80|--unit 25 --W 200 --length 300 --A 30 --E1 100 --E2 80 --cones 2 --rings 2 --strips 2 --open-loops 50,40"
    "309_sloped|-|1273 309 2=30 4=100|--unit 25 --W 200 --length 100 --main 400 --A 30 --E1 100 --cones 2 --strips 2 --open-loops 50,s --main-span 4"
    # A closed cone at 40 degrees: its faces meet in the apex, W / cos 40 from the body's rim.
    "314_closed_sloped|-|1273 314 2=40|--unit 25 --W 200 --length 300 --A 40 --apex --cones 2 --rings 2 --strips 2"
    # An opening as large as the body: no cone pieces, the strips' cone ends plain.
    "314_open_cone|-|1273 314 4=1000001|--unit 25 --W 200 --length 300 --E1 400 --cones 0 --rings 2 --strips 2 --open-loops 200"
    # S1 given and S2 not: the first half in two pieces per end and strip, the second in one; D / 2 alike.
    "314_split_first|-|1273 314 2=20 6=0|--unit 25 --W 200 --length 300 --A 20 --cones 3 --rings 3 --strips 3"
    "314_split_half_depth|-|1273 314 6=1000001|--unit 25 --W 200 --length 300 --cones 3 --rings 3 --strips 3"
    "309_split|-|1273 309 2=15 6=0 7=0|--unit 25 --W 200 --length 100 --main 400 --A 15 --cones 4 --strips 4 --open-loops s --main-span 4"
    # The main turned: W 150 on a main of 400 takes the saddle depth 67 (200 - sqrt(17500), truncated).
    "309_turned|-|1273 309 0=150 o:6=1|--unit 25 --W 150 --length 100 --main 400 --d0 67 --cones 2 --strips 2 --open-loops s --main-span 4"
    # Split as well: quarter strips whose saddle edges start at d0 or at the main's depth at the body's side.
    "309_turned_split|-|1273 309 0=150 o:6=1 6=0 7=0|--unit 25 --W 150 --length 100 --main 400 --d0 67 --split-first --split-second --cones 4 --strips 4 --open-loops s --main-span 4"
    "319_split_imperial|-|1273 319 --imperial 6=0|--unit 1 --W 8 --length 4 --main 16 --cones 3 --strips 3 --open-loops s --main-span 4"
    # 834 at 30 degrees in six sectors: radii divided by cos 30, angles of 30 x cos 30.
    "834_sloped|-|1273 834 2=30 4=200 5=100 14=6|--unit 25 --W 200 --length 300 --A 30 --E1 200 --N 6 --parts 60 --open-loops 100,50 --E2 100 --H1 100 --H2 100"
    # 834 without the cone-end collar: four parts a sector.
    "834_no_collar|-|1273 834 4=200 5=100 11=0|--unit 25 --W 200 --length 300 --E1 200 --parts 32 --open-loops 100,50 --E2 100 --H1 0 --H2 100"
    # The arched patterns (D 200): outlines closed and valid, the pieces counted, the model's faces closed but
    # at the open rims (the far rim cut to the other duct is not round).
    "313|-|1273 313|--unit 25 --W 200 --length 300 --parts 6"
    "315|-|1273 315|--unit 25 --W 200 --length 100 --parts 4 --open-loops s --main 400 --main-span 2.4"
    "316|-|1273 316|--unit 25 --W 200 --length 100 --parts 4 --open-loops s --main 400 --main-span 2.4"
    "318|-|1273 318|--unit 25 --W 200 --length 100 --parts 4 --open-loops s --oval-span 2.4 --D 200"
    "313_imperial|-|1273 313 --imperial|--unit 1 --W 8 --length 12 --parts 6"
    "315_imperial|-|1273 315 --imperial|--unit 1 --W 8 --length 4 --parts 4 --open-loops s --main 16 --main-span 2.4"
    "316_imperial|-|1273 316 --imperial|--unit 1 --W 8 --length 4 --parts 4 --open-loops s --main 16 --main-span 2.4"
    "318_imperial|-|1273 318 --imperial|--unit 1 --W 8 --length 4 --parts 4 --open-loops s --oval-span 2.4 --D 8"
    # Both halves split (50, D / 2) with openings 100 and 300: the second half's plate split crosses the opening.
    "313_split_openings|-|1273 313 6=50 7=1000001 4=100 5=300 2=20|--unit 25 --W 200 --length 300 --A 20 --E1 100 --parts 12 --open-loops 50,150"
    "315_split|-|1273 315 2=30 4=100 6=0 7=150|--unit 25 --W 200 --length 100 --A 30 --E1 100 --parts 8 --open-loops 50,s --main 400 --main-span 2.4"
    "316_split|-|1273 316 2=20 6=1000001|--unit 25 --W 200 --length 100 --A 20 --parts 6 --open-loops s --main 400 --main-span 2.4"
    # 318 hides the slope: the 10 given is not read.
    "318_split|-|1273 318 2=10 4=60 7=20|--unit 25 --W 200 --length 100 --E1 60 --parts 6 --open-loops 30,s --oval-span 2.4 --D 200"
    # The closed forms the arched pieces turn on: 316 with D = M / 2, 313's plate split crossing the opening,
    # 318's top edge round the V.
    "316_depth_half_main|-|1273 316 1=200|--unit 25 --W 200 --length 100 --main 400 --parts 4 --open-loops s --arched 316 --main-span 2.4"
    "313_plate_crossing|-|1273 313 7=120 5=300|--unit 25 --W 200 --length 300 --parts 9 --open-loops 150 --arched 313 --D 200 --split 120 --E2 300"
    "318_top_edge|-|1273 318|--unit 25 --W 200 --length 100 --parts 4 --open-loops s --arched 318 --oval-span 2.4 --D 200"
    # 318 with no depth: the other duct is round (2W by 2W), its rim W from the axis; a depth between 0 and
    # the unit scale is still refused.
    "318_round|-|1273 318 1=0|--unit 25 --W 200 --length 100 --parts 4 --open-loops s --oval-span 2.4 --D 0"
    "318_round_imperial|-|1273 318 1=0 --imperial|--unit 1 --W 8 --length 4 --parts 4 --open-loops s --oval-span 2.4 --D 0"
    "318_depth_below_unit|refused D|1273 318 1=12.5"
    "318_depth_below_unit_imperial|refused D|1273 318 1=0.5 --imperial"
    "slope_76|refused B|1273 309 2=76"
    "short_body|refused C|1273 309 3=210"
)

# The breeches with a middle outlet (1227), checked by check_middle_breeches.py: the crotches on the heel
# circles worked out there, the middle outlet centred or flush, the parts the layout makes, wrappers and
# strips as long as the cheek edges they follow; each pattern metric and imperial; one leg, no middle
# outlet (the length given or calculated, the crotch strip in one piece or two), a calculated offset,
# straight and reversed heels, mitred throats. Refused: a main end wider than the legs' shares (A), a
# length too short for the heel straights (F), offsets below the heels (G, H), a reversed heel shorter than
# its extension (O), a leg angle not above its heel angle (-), straight heels meeting in one crotch (C).
itemrun_table(middle_breeches ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_middle_breeches.py shapes
    "defaults|-|1227 1|"
    "imperial|-|1227 1 --imperial|"
    "no_offsets|-|1227 10|"
    "no_offsets_imperial|-|1227 10 --imperial|"
    "two_legs|-|1227 14|"
    "two_legs_imperial|-|1227 14 --imperial|"
    "one_leg|-|1227 18|"
    "one_leg_imperial|-|1227 18 --imperial|"
    "no_leg_2|-|1227 1 4=0|"
    "no_middle_length|-|1227 1 2=0 5=450|"
    "no_middle_calculated|-|1227 1 2=0 5=1000000|"
    "two_crotch_strips|-|1227 14 o:10=1|"
    "offset_1_calculated|-|1227 1 6=1000000|"
    "reversed_heel|-|1227 10 o:6=1 10=50 14=200|"
    "straight_heel_2|-|1227 10 o:7=1|"
    "straight_heels_imperial|-|1227 1 o:6=1 o:7=1 --imperial|"
    "mitred|-|1227 1 o:0=1 o:1=1|"
    "shares_too_narrow|refused A|1227 1 2=0 3=200 5=450 o:6=1 o:7=1"
    "length_too_short|refused F|1227 1 5=300"
    "offset_1_below_heel|refused G|1227 1 6=10"
    "offset_2_below_heel|refused H|1227 1 7=10"
    "reversed_heel_short|refused O|1227 10 o:6=1 10=45 14=0"
    "leg_angle_below_heel|refused -|1227 10 10=45"
    "straight_heels_one_crotch|refused C|1227 1 2=0 5=450 o:6=1 o:7=1"
)

# The breeches with end depths and offsets (1290) with every end as deep as the main end, checked by the
# same script: the legs solved and drawn by the middle-outlet breeches' steps, the outlines point for point
# those of the middle-outlet breeches of the same sizes (its case just before). Refused: a leg angle not
# above its heel angle names that angle (Q, R), a sideways offset past the centre line (W), a middle outlet
# of another depth offset with unequal straights, named by leg 1's straight (S).
# A batch of its own from here, so that the reference case is always built in the same batch as the case
# compared with it (their checks run once that batch has).
itemrun_close_batch()
itemrun_table(end_breeches ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_middle_breeches.py shapes
    "reference_1227|-|1227 1 1=400|"
    "flat|-|1290 1 1=400|--same-as ${ITEMRUN_CASES}/end_breeches_reference_1227"
    "flat_imperial|-|1290 1 1=16 18=16 19=16 20=16 --imperial|"
    "flat_two_legs|-|1290 37 1=400 5=1000000|"
    "flat_one_leg|-|1290 835 1=400|"
    "flat_straight_heels|-|1290 1 1=400 o:6=1 o:7=1|"
    "straight_2_as_1|-|1290 1 1=400 12=150 13=1000000|"
    "depths_by_special|-|1290 1 1=400 18=1000000 16=1000002|"
    "angle_1_below_heel|refused Q|1290 1 1=400 6=1000000 7=1000000 10=45"
    "angle_2_below_heel|refused R|1290 1 1=400 6=1000000 7=1000000 11=45"
    "sideways_past_centre|refused W|1290 1 1=400 22=500"
    "middle_offset_unequal_straights|refused S|1290 1 1=400 21=50 13=150"
)

# The breeches with end depths and offsets whose ends differ, checked by check_end_breeches.py: the cheeks'
# heels and throats as long as in space, the heels' chords the true distances from the crotches, the
# tapered wrappers and strips over the cheeks' edges, the model closed but for its ends. Each pattern metric
# and imperial with its defaults (ends deeper than the main end); depth offsets given and by special value
# (centred: (D - d) / 2), the tangent throat (two straights through the tangent point), the moved middle
# outlet with one leg (the straight side bent at s1), the middle outlet's extension, heels developed
# through their middle points, straight heels, mitred throats and the crotch strip in two pieces.
itemrun_table(end_breeches_developed ${CMAKE_SOURCE_DIR}/items/transitions/tests/check_end_breeches.py developed
    "defaults|-|1290 1|"
    "imperial|-|1290 1 --imperial|"
    "two_legs|-|1290 37 5=1000000|"
    "two_legs_imperial|-|1290 37 5=1000000 --imperial|"
    "one_leg|-|1290 835|"
    "one_leg_imperial|-|1290 835 --imperial|"
    "end_offsets|-|1290 1 1=500 16=50 17=1000002 21=30|"
    "centred_leg_1|-|1290 1 1=500 16=1000002|"
    "tangent_throat|-|1290 1 1=400 o:0=2|"
    "sideways_one_leg|-|1290 835 1=400 22=50|"
    "sideways_both_legs|-|1290 1 1=500 16=50 22=50 6=1000000 7=1000000|"
    "middle_extension|-|1290 1 1=500 23=100|"
    "heels_through_middle|-|1290 1 1=500 16=50 o:11=1 o:12=1|"
    "straight_heels|-|1290 1 1=500 16=50 o:6=1 o:7=1|"
    "mitred|-|1290 1 o:0=1 o:1=1|"
    "crotch_in_two|-|1290 37 5=1000000 19=250 20=250 o:10=1|"
)

# Both passes of the thickness mode of the end-depth breeches developed, every pattern: the audits and
# closed, valid outlines of check_fitting_parts.py.
itemrun_case(end_breeches_thickness 0 - 1290 1 1=500 16=50 --thickness)
itemrun_case(end_breeches_thickness_two_legs 0 - 1290 37 5=1000000 --thickness)
itemrun_case(end_breeches_thickness_one_leg 0 - 1290 835 22=50 --thickness)
foreach(name end_breeches_thickness end_breeches_thickness_two_legs end_breeches_thickness_one_leg)
    itemrun_shapes("${name}|")
endforeach()
