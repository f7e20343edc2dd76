# The flat plates of the non-duct items through itemrun (included by the harness's tests, whose itemrun_case
# it uses): every class in every pattern number it knows, metric and imperial, one table of cases per class.
# Each valid build is checked by check_flat_plates.py against the closed form of its shape worked out
# there from the dimensions the summary lists (ezdxf audits, outlines closed, simple and clockwise, holes
# inside, the area less the holes, the holes' places); refusals name their dimension by letter ("-": the
# general message) through the round cases' round_refused; a few cases keep a golden summary, and every
# case's item file is read back and written again byte-identical.
set(NONDUCT_TESTS ${CMAKE_SOURCE_DIR}/items/nonduct/tests)

# One table of cases per class (rows as itemrun_table takes them), checked by check_flat_plates.py.
function(nonduct_cases)
    itemrun_table(nonduct ${NONDUCT_TESTS}/check_flat_plates.py shape ${ARGN})
endfunction()

# The four-sided plate: defaults (A 350, B 200, C 310, alpha 70, beta 135); the angles' limits 10 and 170;
# alpha 100 with beta 80 never converge, so any C passes; B 200, alpha 70, beta 45 reach the base after
# 207.37, so C must stop a unit scale short of it.
nonduct_cases(
    "four|-|1202 1|four --holes 0"
    "four_imperial|-|1202 1 --imperial|four --holes 0"
    "four_alpha_10|-|1202 1 3=10 4=170|four"
    "four_alpha_170|-|1202 1 3=170|four"
    "four_alpha_9_9|refused D|1202 1 3=9.9"
    "four_parallel|-|1202 1 3=100 4=80 2=2000|four"
    "four_parallel_imperial|-|1202 1 3=100 4=80 2=80 --imperial|four"
    "four_short_of_base|-|1202 1 3=70 4=45 2=182.3|four"
    "four_reaching_base|refused -|1202 1 3=70 4=45 2=182.4"
    "four_reaching_base_imperial|refused -|1202 1 3=70 4=45 1=8 2=7.3 --imperial")

# The polygon: defaults (5 sides of 200, corners 20); 13 sharp sides; 60 sharp sides, which the model
# draws whole; 3 sides whose corners would meet (t 103.9 > 100), 13 rounded sides, 2 sides and a side
# below the unit scale refused.
nonduct_cases(
    "polygon|-|1203 1|polygon --holes 0"
    "polygon_imperial|-|1203 1 --imperial|polygon --holes 0"
    "polygon_13_sharp|polygon-13-sharp.txt|1203 1 1=0 2=13|polygon"
    "polygon_13_sharp_imperial|-|1203 1 1=0 2=13 --imperial|polygon"
    "polygon_60|-|1203 1 1=0 2=60|polygon"
    "polygon_3_corners_meet|refused -|1203 1 1=60 2=3"
    "polygon_13_rounded|refused -|1203 1 2=13"
    "polygon_2|refused C|1203 1 2=2"
    "polygon_short_side|refused A|1203 1 0=24"
    "polygon_short_side_imperial|refused A|1203 1 0=0.9 --imperial")

# The disc: pattern 205 centres its hole (only D and d listed); 1 and 207 place it by x 95 and y 85 (50 from
# the centre); a hole reaching the edge (d 160), a hole as large as the disc and no hole at all.
nonduct_cases(
    "disc_205|disc-205.txt|1205 205|disc --holes 1"
    "disc_205_imperial|-|1205 205 --imperial|disc --holes 1"
    "disc_placed|-|1205 1|disc --holes 1"
    "disc_placed_207|-|1205 207|disc --holes 1"
    "disc_placed_imperial|-|1205 1 --imperial|disc --holes 1"
    "disc_no_hole|-|1205 1 1=0|disc --holes 0"
    "disc_hole_at_edge|refused -|1205 1 1=160"
    "disc_hole_as_large|refused B|1205 205 1=250"
    "disc_hole_as_large_imperial|refused B|1205 205 1=10 0=10 --imperial")

# The rings: defaults (three rings, holes on 225, 165 and 115); a pitch of 70 (holes at 70 ... 350); only
# the largest ring; refused: ring 1 over ring 0's inner edge, the middle ring left out between two, no
# ring at all, a pitch below a degree, bolt holes wider than their ring and bolt holes that meet.
nonduct_cases(
    "rings|rings.txt|1206 1|rings --outlines 3 --holes 16"
    "rings_imperial|-|1206 1 --imperial|rings --outlines 3 --holes 16"
    "rings_pitch_70|-|1206 1 2=70|rings --outlines 3 --holes 15"
    "rings_one|-|1206 1 4=0 5=0 7=0 8=0 9=0 11=0|rings --outlines 1 --holes 7"
    "rings_one_imperial|-|1206 1 4=0 5=0 7=0 8=0 9=0 11=0 --imperial|rings --outlines 1 --holes 7"
    "rings_overlapping|refused E|1206 1 4=390"
    "rings_middle_left_out|refused E|1206 1 4=0 7=0"
    "rings_none|refused -|1206 1 0=0 3=0 4=0 7=0 8=0 11=0"
    "rings_pitch_half|refused C|1206 1 2=0.5"
    "rings_holes_too_wide|refused B|1206 1 1=50"
    "rings_holes_meet|refused C|1206 1 2=5")

# The rounded rectangle: defaults (W 250, H 200, r 35); sharp corners; W at 2r + the unit scale and just
# below; H at 2r (half-round ends).
nonduct_cases(
    "rounded|-|1208 1|rounded --holes 0"
    "rounded_imperial|-|1208 1 --imperial|rounded --holes 0"
    "rounded_sharp|-|1208 1 2=0|rounded"
    "rounded_least_height|-|1208 1 0=95|rounded"
    "rounded_least_height_imperial|-|1208 1 0=3 2=1 --imperial|rounded"
    "rounded_below_least_height|refused A|1208 1 0=94.9"
    "rounded_half_round|-|1208 1 1=70|rounded")

# The tray blank: pattern 1 with its four holes; the cover (833) with its sizes outside the flanges: a
# 400 x 300 rectangle with hole 1 at its centre and twelve bolt holes round it; the same with the sizes as
# given; a bolt circle that leaves the rectangle over its flanges (answer 16, dimension F); a hole through
# a cut-away corner on the right and on the left; holes that meet, bolt holes on the centre hole and bolt
# holes that meet each other.
nonduct_cases(
    "tray|-|1209 1|tray --holes 4"
    "tray_imperial|-|1209 1 --imperial|tray --holes 4"
    "tray_cover|tray-cover.txt|1209 833|tray --holes 13"
    "tray_cover_imperial|-|1209 833 --imperial|tray --holes 13"
    "tray_cover_sizes_given|-|1209 833 o:0=1|tray --holes 13"
    "tray_cover_bolts_outside|refused F|1209 833 o:0=1 0=300 1=200 16=300"
    "tray_hole_in_right_corner|refused -|1209 1 4=480 5=20"
    "tray_hole_in_left_corner|refused -|1209 1 4=20 5=20"
    "tray_holes_meeting|refused -|1209 1 7=200"
    "tray_cover_bolts_on_hole|refused F|1209 833 16=110"
    "tray_cover_bolts_meeting|refused H|1209 833 18=48")

# The lug: defaults (the round's centre at 200, 150, 250 from the base ends); no hole; a round wider than
# the reach of the base ends, and a hole as large as the round, refused.
nonduct_cases(
    "lug|-|1211 1|lug --holes 1"
    "lug_imperial|-|1211 1 --imperial|lug --holes 1"
    "lug_no_hole|-|1211 1 3=0|lug --holes 0"
    "lug_tall|-|1211 1 0=800 2=100 3=40|lug --holes 1"
    "lug_inside_round|refused -|1211 1 0=150 1=200 2=150"
    "lug_hole_as_round|refused -|1211 1 3=150")

# The ring sector: defaults (r 300, 45 degrees, w 400); almost a full turn; a pie (r 0); refused: a full
# turn, no angle, widths of 0 and below (the outer arc inside the inner one) and a negative radius.
nonduct_cases(
    "sector|-|1213 1|sector --holes 0"
    "sector_imperial|-|1213 1 --imperial|sector --holes 0"
    "sector_359_9|-|1213 1 1=359.9|sector"
    "sector_pie|-|1213 1 0=0|sector"
    "sector_pie_imperial|-|1213 1 0=0 1=120 --imperial|sector"
    "sector_full_turn|refused B|1213 1 1=360"
    "sector_no_angle|refused B|1213 1 1=0"
    "sector_no_width|refused C|1213 1 2=0"
    "sector_negative_width|refused C|1213 1 2=-10"
    "sector_negative_radius|refused A|1213 1 0=-10")

# The tab plate: defaults (a grid of 2 x 2 holes in the tab); no columns and no rows draw no holes; sharp
# fillets; square top corners; a grid reaching out of the tab refused by the part check after developing.
nonduct_cases(
    "tab|tab.txt|1296 1|tab --holes 4"
    "tab_imperial|-|1296 1 --imperial|tab --holes 4"
    "tab_no_columns|-|1296 1 10=0|tab --holes 0"
    "tab_no_rows|-|1296 1 11=0|tab --holes 0"
    "tab_serpentine|-|1296 1 5=60 6=90 10=3 11=2 7=20 8=30|tab --holes 6"
    "tab_sharp_fillets|-|1296 1 12=0|tab"
    "tab_square_corners|-|1296 1 13=0|tab"
    "tab_square_corners_imperial|-|1296 1 13=0 12=0 --imperial|tab"
    "tab_grid_outside|refused -|1296 1 5=10"
    "tab_grid_across_edge|refused -|1296 1 5=124")

# The link plate: defaults (ends of 600 and 180, 350 apart); equal ends with vertical sides of length L; no
# hole at either end; refused: the small end just inside the large one, a hole as large as its end.
nonduct_cases(
    "link|-|1301 1|link --holes 2"
    "link_imperial|-|1301 1 --imperial|link --holes 2"
    "link_equal_ends|link-equal-ends.txt|1301 1 0=180 2=100|link --holes 2"
    "link_no_first_hole|-|1301 1 2=0|link --holes 1"
    "link_no_second_hole|-|1301 1 3=0|link --holes 1"
    "link_small_end_larger|-|1301 1 0=180 1=600 2=100 3=200|link --holes 2"
    "link_within|refused -|1301 1 4=210"
    "link_hole_as_end|refused C|1301 1 2=600")
include(${NONDUCT_TESTS}/folded_cases.cmake)
