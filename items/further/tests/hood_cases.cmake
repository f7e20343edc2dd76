# The chamfered hood (1307) through itemrun, metric and imperial: each valid build checked by check_hood.py
# against the closed forms worked out there (ezdxf audits, closed model faces, every part's area, the
# plate's holes and the first part's gauge), refusals by the letter they name; every case's item file is
# read back byte-identical. The harness's material is 0.6 thick (0.024 in inches); its gauges are 0.6, 0.8,
# 1.0, 1.2, 1.6, 2.0 and 3.0 (0.024, 0.032, 0.039, 0.047, 0.062, 0.079 and 0.118 in inches).
function(hood_cases)
    itemrun_table(further ${FURTHER_TESTS}/check_hood.py closed_form ${ARGN})
endfunction()

# Defaults (D6 85, D7 712.5 and D9 305 from their special values); the one-part form; holes in both forms;
# the plate's gauge nearest to 1.5 (1.6, gauge 4); unequal chamfers and overhang; holes reaching their inset
# and a plate narrower than its insets, both without holes; imperial with holes and the gauge 0.047.
hood_cases(
    "hood|-|1307 1|3310 1750 1015 1885 1524 85 85 712.5 305 305 0.6 0 20 15 0.6 0 0"
    "hood_one_part|-|1307 1 o:0=1|3310 1750 1015 1885 1524 85 85 712.5 305 305 0.6 0 20 15 0.6 1 0"
    "hood_holes|-|1307 1 11=12|3310 1750 1015 1885 1524 85 85 712.5 305 305 0.6 12 20 15 0.6 0 0"
    "hood_holes_one_part|-|1307 1 11=12 o:0=1|3310 1750 1015 1885 1524 85 85 712.5 305 305 0.6 12 20 15 0.6 1 0"
    "hood_plate_gauge|-|1307 1 10=1.5|3310 1750 1015 1885 1524 85 85 712.5 305 305 1.5 0 20 15 0.6 0 4"
    "hood_unequal|-|1307 1 6=120 7=600 9=250|3310 1750 1015 1885 1524 85 120 600 305 250 0.6 0 20 15 0.6 0 0"
    "hood_holes_at_inset|-|1307 1 11=30|3310 1750 1015 1885 1524 85 85 712.5 305 305 0.6 30 20 15 0.6 0 0"
    "hood_plate_within_insets|-|1307 1 3=100 11=10 12=110|3310 1750 1015 100 1524 85 85 1605 305 305 0.6 10 110 15 0.6 0 0"
    "hood_imperial|-|1307 1 0=130 1=70 2=40 3=74 4=60 5=3.5 8=12 10=0.047 11=0.5 12=1 13=1 --imperial|130 70 40 74 60 3.5 3.5 28 12 12 0.047 0.5 1 1 0.024 0 3"
    "hood_imperial_one_part|-|1307 1 0=130 1=70 2=40 3=74 4=60 5=3.5 8=12 10=0.047 o:0=1 --imperial|130 70 40 74 60 3.5 3.5 28 12 12 0.047 0 0.7874 0.5906 0.024 1 3"
    "hood_chamfer_too_wide|refused F|1307 1 5=1700"
    "hood_plate_too_thick|refused K|1307 1 10=101"
    "hood_hole_too_large|refused L|1307 1 11=800"
    "hood_hole_past_inset|refused M|1307 1 11=50"
    "hood_no_narrow_edge_imperial|refused D|1307 1 3=0 --imperial")
