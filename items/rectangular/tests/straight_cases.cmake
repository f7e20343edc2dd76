# The rectangular straights (1223, and from items/round 1224, 1247, 1231, 1320) through itemrun, metric and
# imperial: each construction's pieces, the rebuilds while the pieces fit no sheet, the openings, the double
# wall; check_straights.py measures every piece against the walls it wraps and every opening inside its
# piece (ezdxf audits, shapely sizes and areas, the model's faces closing); the refusals by the dimension
# they name; the item files read back byte-identical.
set(STRAIGHT_TESTS ${CMAKE_SOURCE_DIR}/items/rectangular/tests)

# name, expected exit code, check_straights.py's values (- none), itemrun's arguments
function(straight_case name code values)
    itemrun_case(${name} ${code} - ${ARGN})
    if(NOT values STREQUAL "-")
        separate_arguments(values)
        itemrun_check(itemrun_${name}_pieces ${name} ${STRAIGHT_TESTS}/check_straights.py ${ITEMRUN_CASES}/${name}
            ${values})
    endif()
endfunction()

# A refusal names its dimension by letter, or gives the general message ("-").
function(straight_refused name letter)
    straight_case(${name} 1 - ${ARGN})
    set(text "message.*: Dimension ${letter} is not valid")
    if(letter STREQUAL "-")
        set(text "message.*: The dimensions of this item are not valid")
        set(letter none)
    endif()
    add_test(NAME itemrun_${name}_names_${letter} COMMAND grep -q "${text}" ${ITEMRUN_CASES}/${name}/run.log)
    set_tests_properties(itemrun_${name}_names_${letter} PROPERTIES FIXTURES_REQUIRED itemrun_${name})
endfunction()

# A line the case's summary must hold.
function(straight_summary name what line)
    add_test(NAME itemrun_${name}_${what} COMMAND grep -qF "${line}" ${ITEMRUN_CASES}/${name}/summary.txt)
    set_tests_properties(itemrun_${name}_${what} PROPERTIES FIXTURES_REQUIRED itemrun_${name})
endfunction()

# The constructions of W 400 x D 300: one piece, two Ls, the narrow wall and a U of W + D + W, four walls
# with and without their seam choice.
straight_case(straight_one 0 "L=1000 girths=1400" 1223 1 0=400 1=300)
straight_case(straight_two_l 0 "L=1000 girths=700,700" 1223 1 0=400 1=300 o:0=1)
straight_case(straight_u 0 "L=1000 girths=300,1100" 1223 1 0=400 1=300 o:0=2)
straight_case(straight_walls 0 "L=1000 girths=400,400,300,300" 1223 1 0=400 1=300 o:0=3)
straight_case(straight_walls_plain 0 "L=1000 girths=400,400,300,300" 1223 1 0=400 1=300 o:0=4)
straight_case(straight_imperial 0 "L=40 girths=64" 1223 1 --imperial)
straight_case(straight_kind2 0 "L=1000 girths=1600" 1223 36)
straight_case(straight_record 0 "L=1000 girths=1600" 1223 25)

# Sheets too small for every construction: built as 0, 2, 1, 3, 4 (one, two, two, four, four pieces, each
# tried), then once more with the user's one, which is not tried again.
straight_case(straight_retry 0 "L=1000 girths=1400" 1223 1 0=400 1=300 --sheets=300x300)
straight_summary(straight_retry trials "sheet trials 5 (parts/too large): 1/1 2/2 2/2 4/4 4/4")
# The flat wall and the U fit 1000 x 1300: the rebuilds stop there.
straight_case(straight_retry_fits 0 "L=1000 girths=300,1100" 1223 1 0=400 1=300 --sheets=1000x1300)
straight_summary(straight_retry_fits trials "sheet trials 2 (parts/too large): 1/1 2/0")
# A forced construction never rebuilds.
straight_case(straight_forced 0 "L=1000 girths=700,700" 1223 866 0=400 1=300 o:17=2 --sheets=300x300)
straight_summary(straight_forced trials "sheet trials 0 (parts/too large):")

# The length from the stock: the section less both connectors, shown as the length's fallback.
straight_case(straight_from_stock 0 "L=2000 girths=1600" 1223 1 2=1000000 --section=2000)
straight_summary(straight_from_stock fallback "C 2 input 1000000.0000 shows 2000.0000")

# The openings: the first on wall 3 (measured from the far edge), the second on wall 1, the third on both,
# each 200 along (the three 300 along at 250, 500 and 750 would overlap).
straight_case(straight_openings 0 "L=1000 girths=1600 openings=200:300:50,200:300:50,200:300:50,200:300:50
    centres=250:1440,500:600,750:1400,750:600" 1223 340 4=160 o:2=2 o:3=3)
straight_case(straight_openings_sharp 0 "L=1000 girths=700,700 openings=200:100:0" 1223 340 0=400 1=300 5=200 6=100
    7=0 o:0=1 o:2=0 o:3=0)
straight_case(straight_openings_imperial 0 "L=40 girths=64 openings=8:12:2,8:12:2,8:12:2" 1223 340 --imperial
    o:2=2)
# The double wall: the outer run and the inner one, 2 x 25 smaller each way.
straight_case(straight_double 0 "L=800 girths=1600,1400" 1223 412 o:15=25)
straight_case(straight_takeoff 0 "L=1000 girths=1600" 1223 866)
straight_case(straight_always_takeoff 0 "L=1000 girths=1600" 1223 35)

straight_refused(straight_narrow A 1223 1 0=4)
straight_refused(straight_short C 1223 1 2=4)
# No construction keeps to a sheet width of 400.
straight_refused(straight_no_construction - 1223 35 o:11=400)
# An opening past the run's far end.
straight_refused(straight_opening_outside - 1223 340 13=950)

foreach(name straight_one straight_openings straight_double straight_takeoff straight_imperial)
    itemrun_readback(${name})
endforeach()

# The straight with round take-offs (1247): each boot's opening 200 x 100 (d + t by d) cut into the face
# that carries it, centred half a heel before the take-off's round end; construction 5 leaves the body out.
set(ROUND_TEES "openings=200:100:50,200:100:50,200:100:50 centres=250:1500,750:1300,450:600")
straight_case(tee_round 0 "L=1000 girths=1600 others=6 ${ROUND_TEES}" 1247 1)
straight_case(tee_round_walls 0 "L=1000 girths=400,400,400,400 others=6 holes=3" 1247 1 o:0=3)
straight_case(tee_round_no_body 0 "L=1000 girths= others=6 holes=0" 1247 1 o:0=5)
straight_case(tee_round_one 0 "L=1000 girths=1600 others=2 openings=200:100:50 centres=250:1500" 1247 1 8=0 13=0)
straight_case(tee_round_imperial 0 "L=40 girths=64 others=6 openings=8:4:2,8:4:2,8:4:2" 1247 1 --imperial)
straight_refused(tee_round_heel_outside G 1247 1 6=100)
itemrun_readback(tee_round)

# The straight with rectangular take-offs (1224): take-offs 1 and 3 of a new item, each footprint 550 x 300
# (w + t - s by h) cut into its face, the take-off pieces before the body's; a special position puts
# a 200 wide take-off 1 a quarter of the length from the far end; each take-off in three pieces (two
# cheeks and the back) besides its heel.
straight_case(tee_rect 0 "L=800 girths=2000 others=4 openings=550:300:0,550:300:0 centres=325:1800,325:800"
    1224 1)
straight_case(tee_rect_walls 0 "L=800 girths=600,600,400,400 others=4 holes=2" 1224 1 o:0=3)
straight_case(tee_rect_quarter 0 "L=800 girths=2000 others=4 holes=2 centres=525:1800" 1224 1 3=200 7=1000002)
straight_case(tee_rect_three_pieces 0 "L=800 girths=2000 others=8 holes=2" 1224 1 o:2=0)
straight_case(tee_rect_imperial 0 "L=32 girths=80 others=4 openings=22:12:0,22:12:0" 1224 1 --imperial)
straight_summary(tee_rect order "part 1 \"Back\"")
straight_refused(tee_rect_straight_too_long G 1224 1 6=300)
itemrun_readback(tee_rect)

# The straight with spigot openings (1231): five round openings on the first face of the general form;
# 382's single opening round (height not given), a sharp rectangle (radius not given) or a flat oval (radius
# half the smaller side), on a three-walled body with the axes exchanged; 26 without a body leaves the end
# panel with its opening; 21 develops its end panel twice; 19 opens the far end; 31 is a flat cap.
set(SPIGOTS "openings=300:300:150,200:200:100,200:200:100,300:300:150,100:100:50")
straight_case(spigots 0 "L=800 lengths=800,400 girths=2000,600 ${SPIGOTS}" 1231 1)
straight_case(spigots_imperial 0 "L=32 lengths=32,16 girths=80,24 openings=12:12:6,8:8:4,8:8:4,12:12:6,4:4:2"
    1231 1 --imperial)
straight_case(spigot_round 0 "L=600 lengths=600,800 girths=2000,400 openings=300:300:150" 1231 382)
straight_case(spigot_sharp 0 "L=600 lengths=600,800 girths=2000,400 openings=300:200:0" 1231 382 23=200)
straight_case(spigot_oval 0 "L=600 lengths=600,800 girths=2000,400 openings=300:200:100" 1231 382 23=200
    24=1000001)
straight_summary(spigot_sharp rectangular_end "2 index 0 type 1")
straight_case(spigot_end_only 0 "L=400 girths=600 openings=300:300:150" 1231 26 o:8=1)
straight_case(spigot_side 0 "L=800 lengths=800,600,600 girths=1600,400,400 holes=2" 1231 21)
straight_case(spigot_far_end 0 "L=800 lengths=800,400 girths=2000,600 openings=300:300:150" 1231 19)
straight_case(spigot_cap 0 "L=2200 girths=2000 openings=300:300:150" 1231 31)
itemrun_readback(spigots)
itemrun_readback(spigot_oval)

# The body with a list of openings (1320): openings added by the option command on the face --choice picks
# (1 the top face); no body leaves the end panel, W x D within a rim of L, with its opening; 521 only
# models; an old pattern number reads as 861.
straight_case(list_empty 0 "L=800 lengths=800,600 girths=2000,400 holes=0" 1320 861)
straight_case(list_two 0 "L=800 lengths=800,600 girths=2000,400 openings=100:100:0,200:100:0
    centres=400:300,600:300" 1320 861 --command=2 --choice=1 9=200 12=200)
straight_case(list_round 0 "L=800 lengths=800,600 girths=2000,400 openings=150:150:75" 1320 861 --command=1
    --choice=2 3=150 4=1000000)
straight_case(list_end_panel 0 "L=2200 girths=2000 openings=100:100:0" 1320 861 --command=1 --choice=4 o:0=5)
# Grown by option 2: the face W + Q2 by D + Q2 = 650 x 450 within the rim of 800.
straight_case(list_end_panel_grown 0 "L=2250 girths=2050 openings=100:100:0" 1320 861 --command=1 --choice=4 o:0=5
    o:2=50)
straight_case(list_model 0 "L=0 girths= holes=0" 1320 521 --command=2 --choice=5)
straight_case(list_imperial 0 "L=32 lengths=32,24 girths=80,16 openings=4:4:0" 1320 861 --imperial --command=1
    --choice=3)
straight_case(list_old_pattern 0 - 1320 77)
straight_summary(list_old_pattern pattern "pattern 861")
itemrun_readback(list_two)
itemrun_readback(list_model)
# Pattern 150 draws its own body: walls W (each with a cheek of the take-off, 200 high) and D in two parts
# (W + D, then W) or in one, and the take-off's heel and back as two strips 400 wide.
straight_case(tee_integral 0 "L=800 girths=1200,800 others=2 holes=0" 1224 150)
straight_case(tee_integral_whole 0 "L=800 girths=2000 others=2 holes=0" 1224 150 o:3=0)
straight_case(tee_integral_arc 0 "L=800 girths=1200,800 others=2 holes=0" 1224 150 o:1=0)
itemrun_readback(tee_integral)

# The remaining patterns, and the variants in inches (every size a 25th of the millimetre one).
straight_case(straight_onorm_410 0 "L=1000 girths=1600" 1223 410)
straight_case(straight_onorm_411 0 "L=1000 girths=1600" 1223 411)
straight_case(straight_double_imperial 0 "L=32 girths=64,64" 1223 412 --imperial)
straight_case(straight_takeoff_imperial 0 "L=40 girths=64" 1223 866 --imperial)
straight_case(tee_integral_imperial 0 "L=32 girths=48,32 others=2 holes=0" 1224 150 --imperial)
straight_case(spigot_round_imperial 0 "L=24 lengths=24,32 girths=80,16 openings=12:12:6" 1231 382 --imperial)
straight_case(spigot_end_only_imperial 0 "L=16 girths=24 openings=12:12:6" 1231 26 o:8=1 --imperial)
straight_case(spigot_side_imperial 0 "L=32 lengths=32,24,24 girths=64,16,16 holes=2" 1231 21 --imperial)
straight_case(spigot_far_end_imperial 0 "L=32 lengths=32,16 girths=80,24 openings=12:12:6" 1231 19 --imperial)
straight_case(spigot_cap_imperial 0 "L=88 girths=80 openings=12:12:6" 1231 31 --imperial)
straight_case(list_end_panel_imperial 0 "L=88 girths=80 openings=4:4:0" 1320 861 --imperial --command=1 --choice=4
    o:0=5)
