# The flat plates of the non-duct items through itemrun (included by the harness's tests, whose itemrun_case
# it uses): every class in every pattern number it knows, metric and imperial, one table of cases per class.
# Each valid build is checked by check_flat_plates.py against the closed form of its shape worked out
# there from the dimensions the summary lists (ezdxf audits, outlines closed, simple and clockwise, holes
# inside, the area less the holes, the holes' places); refusals name their dimension by letter ("-": the
# general message) through the round cases' round_refused; a few cases keep a golden summary, and every
# case's item file is read back and written again byte-identical.
set(NONDUCT_TESTS ${CMAKE_SOURCE_DIR}/items/nonduct/tests)

# One table of cases (rows as itemrun_table takes them), checked by the given script.
function(nonduct_table checker)
    itemrun_table(nonduct ${checker} shape ${ARGN})
endfunction()
function(nonduct_cases)
    nonduct_table(${NONDUCT_TESTS}/check_flat_plates.py ${ARGN})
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
# ring at all, a pitch below a degree, bolt holes wider than their ring and bolt holes that meet. The
# model's holes (its circles in model.dxf) stand where the part cuts them, at the defaults and pitch 70.
nonduct_cases(
    "rings_model_holes|-|1206 1 --model-circles|rings --outlines 3 --holes 16 --model-holes"
    "rings_model_holes_imperial|-|1206 1 --imperial --model-circles|rings --outlines 3 --holes 16 --model-holes"
    "rings_pitch_70_model_holes|-|1206 1 2=70 --model-circles|rings --outlines 3 --holes 15 --model-holes"
    "rings_pitch_70_model_holes_imperial|-|1206 1 2=70 --imperial --model-circles|rings --outlines 3 --holes 15 --model-holes"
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
include(${NONDUCT_TESTS}/itemrun_cutout_cases.cmake)

# The frame flange (the opening counts as one more hole, but not in the halves, where it is part of their
# outlines): defaults (6 holes a row, pitches 100 and 33.3: 20 holes, the corners once each); N1 3
# (corner and middle holes); N1 1 (no holes along L, the W rows still on both sides) and N1 2 without
# corner holes (none along L, the W rows where they belong: the mend); pattern 220's pitch
# table (e1 100: 6 holes at 100 with W's 4 at 100; 90: the same; 600: 2 at 500); no corner holes
# (2 (N1 - 2) + 2 (N2 - 2)); rounded corners; split into two L halves, with the opening and without it
# (a straight knife). Refused: pattern 220's smallest pitch of 0, and a negative count.
nonduct_cases(
    "frame|-|1216 1|frame --holes 21"
    "frame_imperial|-|1216 1 --imperial|frame --holes 21"
    "frame_three|-|1216 1 o:0=3|frame --holes 15"
    "frame_one|-|1216 1 o:0=1|frame --holes 11"
    "frame_table|-|1216 220|frame --holes 17"
    "frame_table_imperial|-|1216 220 --imperial|frame --holes 17"
    "frame_table_90|-|1216 220 6=90|frame --holes 17"
    "frame_table_600|-|1216 220 6=600|frame --holes 9"
    "frame_no_corner_holes|-|1216 1 o:3=1|frame --holes 17"
    "frame_no_corner_holes_table|-|1216 220 o:3=1|frame --holes 13"
    "frame_two_no_corner_holes|-|1216 1 o:0=2 o:3=1|frame --holes 9"
    "frame_rounded|-|1216 1 10=20|frame --holes 21"
    "frame_split|-|1216 1 o:4=1|frame --holes 20 --outlines 2 --touching --no-hole-places"
    "frame_split_imperial|-|1216 1 o:4=1 --imperial|frame --holes 20 --outlines 2 --touching --no-hole-places"
    "frame_split_no_opening|-|1216 1 3=0 o:4=1|frame --holes 20 --outlines 2 --touching --no-hole-places"
    "frame_table_pitch_0|refused G|1216 220 6=0"
    "frame_negative_count|refused -|1216 1 o:0=-1")

# The bracket plate: defaults (two rows of two holes); one hole a row; G 0 (one row); M above r cuts the
# corner square to the rows; pattern 126 from the distance to the incline (the defaults' 125 plate again);
# 127 develops as 125. Refused: 126 with the incline across the rows (after developing), C or D 0.
nonduct_cases(
    "bracket|-|1286 125|bracket --holes 4"
    "bracket_imperial|-|1286 125 --imperial|bracket --holes 4"
    "bracket_one_hole|-|1286 125 o:0=1|bracket --holes 2"
    "bracket_one_row|-|1286 125 6=0|bracket --holes 2"
    "bracket_cut|-|1286 125 12=20|bracket --holes 4"
    "bracket_cut_imperial|-|1286 125 12=0.8 --imperial|bracket --holes 4"
    "bracket_126|-|1286 126 8=322 10=93.75|bracket --holes 4"
    "bracket_126_imperial|-|1286 126 8=12.88 10=3.75 --imperial|bracket --holes 4"
    "bracket_127|-|1286 127|bracket --holes 4"
    "bracket_126_crossing|refused -|1286 126 8=322 10=40"
    "bracket_run_0|refused C|1286 125 2=0"
    "bracket_rise_0|refused D|1286 125 3=0")

# The saddle plate: defaults (shoulders aimed at the cradle's centre, phi 45, bolts at 240, 270 and 300
# only); without fixing holes or bolts; a lower side (beta 39.8, the triangle solved); the cradle centre
# below the sides' tops (the mend: the signed elevation). Refused (the cradle height): a cradle reaching
# the bottom edge, one whose circle takes in the top corners, and one past its equator as wide as the plate.
nonduct_cases(
    "saddle|-|1360 1|saddle --holes 5"
    "saddle_imperial|-|1360 1 --imperial|saddle --holes 5"
    "saddle_no_fixing|-|1360 1 4=0|saddle --holes 3"
    "saddle_no_bolts|-|1360 1 9=0|saddle --holes 2"
    "saddle_lower_sides|-|1360 1 2=250|saddle"
    "saddle_low_centre|-|1360 1 2=550 3=280|saddle"
    "saddle_low_centre_imperial|-|1360 1 2=22 3=11.2 --imperial|saddle"
    "saddle_low_centre_as_wide|refused B|1360 1 2=550"
    "saddle_to_bottom|refused B|1360 1 1=0"
    "saddle_through_sides|refused B|1360 1 1=50 3=400")

# The edge-row bracket: defaults (inclined corner, 2 + 2 inclined holes, 2 on the bottom edge, 2 on the
# left); the square corner (the rectangle H by T); the corner through a point; no bottom row; one inclined
# row; the corner cut. Refused: C or D 0.
nonduct_cases(
    "edge_bracket|-|1294 1|edge_bracket --holes 8"
    "edge_bracket_imperial|-|1294 1 --imperial|edge_bracket --holes 8"
    "edge_bracket_square|-|1294 1 o:1=1|edge_bracket --holes 8"
    "edge_bracket_point|-|1294 1 o:1=2|edge_bracket --holes 8"
    "edge_bracket_point_imperial|-|1294 1 o:1=2 --imperial|edge_bracket --holes 8"
    "edge_bracket_no_bottom_row|-|1294 1 o:3=0|edge_bracket --holes 6"
    "edge_bracket_one_row|-|1294 1 6=0|edge_bracket --holes 6"
    "edge_bracket_cut|-|1294 1 12=20|edge_bracket --holes 8"
    "edge_bracket_run_0|refused C|1294 1 2=0"
    "edge_bracket_rise_0|refused D|1294 1 3=0")

# The angled-row plate: pattern 129 at its defaults (edge distances 0: the full rectangle P by H, 8 holes);
# an edge distance beyond the radius chamfers that side (both sides, and the left only); an edge distance
# not above the radius leaves the corner square; spacing 0 (one row on the side); one hole a row; no holes;
# pattern 130 with an outline given and the reference point above the bottom edge; any other pattern
# works its chamfers out as 129 (the mend: the outline's dimensions are not listed there). Refused: a side whose
# chamfer would divide by a run or rise of 0, and holes across the outline (after developing).
nonduct_cases(
    "angled|-|1295 129|angled --holes 8"
    "angled_imperial|-|1295 129 --imperial|angled --holes 8"
    "angled_chamfers|-|1295 129 9=25 17=25|angled --holes 8"
    "angled_chamfers_imperial|-|1295 129 9=1 17=1 --imperial|angled --holes 8"
    "angled_left_chamfer|-|1295 129 9=25|angled --holes 8"
    "angled_edge_within_radius|-|1295 129 9=6 17=6.25|angled --holes 8"
    "angled_one_row|-|1295 129 8=0|angled --holes 6"
    "angled_one_hole|-|1295 129 o:0=1 o:1=1|angled --holes 4"
    "angled_no_holes|-|1295 129 o:2=0|angled --holes 0"
    "angled_130|-|1295 130 1=300 20=300 23=100 24=100|angled --holes 8"
    "angled_130_imperial|-|1295 130 1=12 20=12 23=4 24=4 --imperial|angled --holes 8"
    "angled_pattern_1|-|1295 1|angled --holes 8"
    "angled_run_0|refused E|1295 129 4=0 9=25"
    "angled_rise_0|refused N|1295 129 13=0 17=25"
    "angled_holes_outside|refused -|1295 129 6=400")

# The scroll side plate: defaults (inlet and 8 bolts, no strip); the strip (Sw 100, as long as the curved
# edge and the two straight edges, with an extra 50); mirrored, the strip not; no bolts (n 0); no inlet
# (Ri 0). Refused: the inlet over the bolt circle (Rb), bolt holes wider than the ring between them (the
# diameter), the outlet too high (b > e) and too low (b < 0, the angle past 90).
nonduct_cases(
    "scroll|-|1287 1|scroll --holes 9"
    "scroll_imperial|-|1287 1 --imperial|scroll --holes 9"
    "scroll_strip|-|1287 1 9=100 o:0=50|scroll --holes 9 --outlines 2 --no-hole-places"
    "scroll_strip_imperial|-|1287 1 9=4 --imperial|scroll --holes 9 --outlines 2 --no-hole-places"
    "scroll_mirrored|-|1287 1 o:1=1|scroll --holes 9"
    "scroll_mirrored_strip|-|1287 1 o:1=1 9=100|scroll --holes 9 --outlines 2 --no-hole-places"
    "scroll_no_bolts|-|1287 1 8=0|scroll --holes 1"
    "scroll_no_inlet|-|1287 1 4=0|scroll --holes 8"
    "scroll_inlet_over_bolts|refused F|1287 1 4=150"
    "scroll_bolts_too_wide|refused H|1287 1 7=110"
    "scroll_outlet_too_high|refused -|1287 1 1=20 3=10"
    "scroll_outlet_too_low|refused -|1287 1 3=500")

# The ring flange: defaults (one ring, 12 + 12 holes and the inner circle); pattern 215 (first hole at 30
# degrees) cut in 4 (cuts at 45, 135, 225, 315, midway between holes) and the defaults with both first holes
# at 30 cut in 6, each set of segments turned back and joined into the ring; two of four developed;
# curved slots on one circle (215) and on both (218, no segments); pattern 204's pieces, with the
# first start and last end edges swapped (golden: the seam tags' edge values), each radial edge moved out by
# its seam side's allowance (the scratch seam's 25 and 8, in inches 1 and 0.32); a seam of no allowance leaves the sectors as they are. Refused: Ri = Ro and bolt
# holes reaching the outer edge (-2), a second circle reaching it (-5, the general message).
nonduct_cases(
    "flange|-|1215 1|flange --holes 25"
    "flange_imperial|-|1215 1 --imperial|flange --holes 25"
    "flange_215|-|1215 215|flange --holes 13"
    "flange_215_segments|-|1215 215 o:0=4|flange --outlines 4 --holes 12 --no-hole-places --rejoin"
    "flange_215_segments_imperial|-|1215 215 o:0=4 --imperial|flange --outlines 4 --holes 12 --no-hole-places --rejoin"
    "flange_segments_six|-|1215 1 5=30 9=30 o:0=6|flange --outlines 6 --holes 24 --no-hole-places --rejoin"
    "flange_two_segments|-|1215 1 5=30 9=30 o:0=4 o:1=2|flange --outlines 2 --holes 12 --no-hole-places"
    "flange_215_slots|-|1215 215 10=40|flange --holes 13"
    "flange_218_slots|-|1215 218 10=40 11=30|flange --holes 25"
    "flange_218_slots_imperial|-|1215 218 10=1.6 11=1.2 --imperial|flange --holes 25"
    "flange_204|-|1215 204 o:0=4|flange --outlines 4 --holes 0 --no-hole-places --edge-allowances 25,8"
    "flange_204_swapped|flange-204-swapped.txt|1215 204 o:0=4 o:2=1|flange --outlines 4 --holes 0 --no-hole-places --edge-allowances 25,8"
    "flange_204_two|-|1215 204 o:0=2 o:2=1|flange --outlines 2 --holes 0 --no-hole-places --edge-allowances 25,8"
    "flange_204_unmoved|-|1215 204 o:0=3 --seams=0|flange --outlines 3 --holes 0 --no-hole-places --edge-allowances 0,0"
    "flange_204_imperial|-|1215 204 o:0=6 0=240 1=160 --imperial|flange --outlines 6 --holes 0 --no-hole-places --edge-allowances 1,0.32"
    "flange_equal|refused -|1215 1 1=600"
    "flange_bolts_at_edge|refused -|1215 1 2=590"
    "flange_second_at_edge|refused -|1215 1 6=590")

# Curved slots on the edge of meeting their neighbours: 12 slots of half width 7.5 on the radius 275 of circle
# 1 (pattern 215) meet at a length of 128.988, 12 on the 225 of circle 2 (218) at 102.807, in inches 5.1595
# and 4.1123, and a single slot's two ends meet round the circle at 1712.874. Just below each length the
# slots are cut and lie apart (no two holes meet), just above it the slot length is refused (F on circle 1,
# L on circle 2).
nonduct_cases(
    "flange_slots_below_meeting|-|1215 215 10=128.95|flange --holes 13"
    "flange_slots_meeting|refused F|1215 215 10=129.03"
    "flange_second_slots_below_meeting|-|1215 218 10=40 11=102.78|flange --holes 25"
    "flange_second_slots_meeting|refused L|1215 218 10=40 11=102.84"
    "flange_slots_below_meeting_imperial|-|1215 215 10=5.155 --imperial|flange --holes 13"
    "flange_slots_meeting_imperial|refused F|1215 215 10=5.165 --imperial"
    "flange_second_slots_below_meeting_imperial|-|1215 218 10=1.6 11=4.108 --imperial|flange --holes 25"
    "flange_second_slots_meeting_imperial|refused L|1215 218 10=1.6 11=4.118 --imperial"
    "flange_single_slot_below_meeting|-|1215 215 4=1 10=1712.8|flange --holes 2"
    "flange_single_slot_meeting|refused F|1215 215 4=1 10=1712.95")
include(${NONDUCT_TESTS}/folded_cases.cmake)
include(${NONDUCT_TESTS}/itemrun_free_cases.cmake)
include(${NONDUCT_TESTS}/itemrun_driven_cases.cmake)
