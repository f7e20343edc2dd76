# The panel-built items with cut-outs through itemrun, as the flat plates' cases (itemrun_cases.cmake,
# which includes this file): every class in every pattern number it knows, metric and imperial. Each valid
# build is checked by check_cutout_items.py against its closed form; refusals name their dimension by
# letter ("-": the general message); every case's item file is read back and written again byte-identical.

# The rows as the flat plates' tables have them (nonduct_table), checked by check_cutout_items.py.
function(cutout_cases)
    nonduct_table(${NONDUCT_TESTS}/check_cutout_items.py ${ARGN})
endfunction()

# The tapered channel: defaults (flaps 500 falling to 75, four obround slots); equal flaps; flaps running
# to a point at the left end; round slots; slots of no width draw nothing; refused: a base of no width and
# slots beyond the base's end (by the part check after developing).
cutout_cases(
    "channel|channel.txt|1234 1|channel --holes 4"
    "channel_imperial|-|1234 1 --imperial|channel --holes 4"
    "channel_equal_flaps|-|1234 1 3=500|channel --holes 4"
    "channel_to_a_point|-|1234 1 3=0|channel --holes 4"
    "channel_to_a_point_imperial|-|1234 1 3=0 --imperial|channel --holes 4"
    "channel_round_slots|-|1234 1 7=50 8=50|channel --holes 4"
    "channel_no_slots|-|1234 1 8=0|channel --holes 0"
    "channel_no_width|refused A|1234 1 0=0"
    "channel_slots_beyond|refused -|1234 1 6=2000")

# The folding strip: defaults (rectangular joint notches, an opening chamfered 25); notch elements without
# a notch width, the panels drawn whole; every edge with option 0's notch; a plain rectangular opening; no
# opening at all (the options are plain numbers: imperial cases give them in inches); refused: an opening past the strip's end, chamfers that turn its sides back.
cutout_cases(
    "strip|-|1368 1|strip --holes 1"
    "strip_imperial|-|1368 1 o:5=0.75 o:6=0.75 o:8=1 --imperial|strip --holes 1"
    "strip_notch_elements|strip-notch-elements.txt|1368 1 o:5=0|strip --holes 1"
    "strip_same_notches|-|1368 1 o:0=1 o:4=1|strip --holes 1"
    "strip_plain_opening|-|1368 1 o:8=0|strip --holes 1"
    "strip_plain_opening_imperial|-|1368 1 o:5=0 o:6=0.75 o:8=0 --imperial|strip --holes 1"
    "strip_no_opening|-|1368 1 7=0 8=0 o:8=0|strip --holes 0"
    "strip_opening_past_end|refused F|1368 1 5=1100"
    "strip_turned_back|refused H|1368 1 7=40")

# The hood: defaults (end plate, two side plates, top plate); rounded end corners; the end plate's top
# widened by u; no flange; the one-part form with the job item's thickness and with a given one; no side
# holes; refused (the mend): a height of 0 under rounded corners.
cutout_cases(
    "hood|-|1235 1|hood --outlines 4 --holes 19"
    "hood_imperial|-|1235 1 --imperial|hood --outlines 4 --holes 19"
    "hood_rounded|-|1235 1 27=50|hood --outlines 4"
    "hood_rounded_imperial|-|1235 1 27=2 --imperial|hood --outlines 4"
    "hood_allowance|-|1235 1 o:0=40 27=50|hood --outlines 4"
    "hood_no_flange|-|1235 1 6=0|hood --outlines 4"
    "hood_one_part|-|1235 1 o:2=1|hood --outlines 2 --holes 19 --thickness 0.6"
    "hood_one_part_given|-|1235 1 o:2=1 o:3=3|hood --outlines 2"
    "hood_one_part_imperial|-|1235 1 o:2=1 o:3=0.1 --imperial|hood --outlines 2"
    "hood_no_side_holes|-|1235 1 o:1=1|hood --outlines 4 --holes 17"
    "hood_flat_rounded|refused C|1235 1 2=0 27=50")

# The obround tray: defaults (base with walls, flanges and every cut-out, lid, two end strips); pattern
# 803 with its plain windows, its perforation, one slot a row (the column at x = 0) and one row; no walls
# (no end strips, and no room for the panel opening); one flange hole a row; the window, wall openings and panel opening left out; refused
# (the mend): a flange hole pitch of 0 and a perforation of slots and gaps of no length.
cutout_cases(
    "tray_obround|-|1233 1|tray --outlines 4 --holes 48"
    "tray_obround_imperial|-|1233 1 --imperial|tray --outlines 4 --holes 48"
    "tray_reduced|tray-reduced.txt|1233 803|tray --outlines 4 --holes 4"
    "tray_reduced_imperial|-|1233 803 --imperial|tray --outlines 4 --holes 4"
    "tray_perforated|-|1233 803 o:2=2|tray --outlines 4"
    "tray_perforated_imperial|-|1233 803 o:2=2 --imperial|tray --outlines 4"
    "tray_one_slot_a_row|-|1233 803 o:2=2 o:4=900|tray --outlines 4 --holes 10"
    "tray_one_row|-|1233 803 o:2=2 o:5=60 o:7=100|tray --outlines 4 --holes 18"
    "tray_no_walls|-|1233 1 2=0 o:2=1 o:3=1|tray --outlines 2"
    "tray_one_flange_hole|-|1233 1 16=2000|tray --outlines 4 --holes 32"
    "tray_options_off|-|1233 1 o:1=1 o:2=1 o:3=1|tray --outlines 4 --holes 38"
    "tray_no_pitch|refused M|1233 1 16=0"
    "tray_no_slot_length|refused -|1233 803 o:2=2 o:4=0 o:6=0")

# The housing: defaults (seven parts, the front flange from the fallback); fixing holes on the flanges and
# round the openings and covers; one fixing hole (none drawn); equal ends; the first cover cut open with a
# gap and slotted; refused (the mend): the second end within the first.
cutout_cases(
    "housing|-|1364 1|housing --outlines 7 --holes 10"
    "housing_imperial|-|1364 1 --imperial|housing --outlines 7 --holes 10"
    "housing_fixing_rows|-|1364 1 12=4 13=8 14=10 15=5 16=20|housing --outlines 7"
    "housing_fixing_rows_imperial|-|1364 1 12=4 13=0.3 14=0.4 15=0.2 16=0.8 --imperial|housing --outlines 7"
    "housing_one_fixing_hole|housing-one-fixing-hole.txt|1364 1 12=1 13=8 14=10|housing --outlines 7 --holes 10"
    "housing_equal_ends|-|1364 1 2=100 4=100 3=100|housing --outlines 7"
    "housing_cut_open|-|1364 1 o:0=1 o:3=20|housing --outlines 7 --holes 11"
    "housing_slotted|-|1364 1 o:1=10 o:2=3 o:3=20|housing --outlines 7 --holes 15"
    "housing_within|refused A|1364 1 0=30")
