# The round duct with the rectangular shoe (1303) through itemrun, metric and imperial: each valid build
# checked by check_shoe.py against the closed forms worked out there (ezdxf audits, closed model faces, the
# five parts' areas, the outer panel's sides against the model's wall, the shoe parts' gauge), refusals by
# the letter they name (the hidden dimension has none), also a steep lean whose side-line end would lie
# before the duct's start; every case's item file is read back byte-identical. The harness's gauges are
# 0.6, 0.8, 1.0, 1.2, 1.6, 2.0 and 3.0 (0.024, 0.032, 0.039, 0.047, 0.062, 0.079 and 0.118 in inches).
function(shoe_cases)
    itemrun_table(further ${FURTHER_TESTS}/check_shoe.py closed_form ${ARGN})
endfunction()

# Checker: D A L P C H W K E SCALE GAUGE. Defaults (S 370, g 150, zt 332.29); square; the largest lean on a
# duct long enough for it; a thicker shoe (gauge nearest 1.5: 1.6, gauge 4); no extension; imperial.
shoe_cases(
    "shoe|-|1303 1|400 45 1000 500 260 220 400 0.6 10 25 0"
    "shoe_square|-|1303 1 2=0|400 0 1000 500 260 220 400 0.6 10 25 0"
    "shoe_lean_89|-|1303 1 2=89 3=23000 4=11700|400 89 23000 11700 260 220 400 0.6 10 25 0"
    "shoe_thick|-|1303 1 8=1.5|400 45 1000 500 260 220 400 1.5 10 25 4"
    "shoe_no_extension|-|1303 1 9=0|400 45 1000 500 260 220 400 0.6 0 25 0"
    "shoe_imperial|-|1303 1 0=16 3=40 4=20 5=10 6=9 7=16 8=0.047 9=0.4 --imperial|16 45 40 20 10 9 16 0.047 0.4 1 3"
    "shoe_lean_too_far|refused B|1303 1 2=89.5"
    "shoe_duct_too_short|refused C|1303 1 3=800"
    "shoe_past_duct_end|refused D|1303 1 4=700"
    "shoe_leaning_before_duct_start|refused D|1303 1 2=89 3=22000 4=11000"
    "shoe_below_axis|refused E|1303 1 5=50"
    "shoe_branch_within_duct|refused F|1303 1 5=300 6=60"
    "shoe_too_narrow|refused G|1303 1 7=10"
    "shoe_too_thick|refused H|1303 1 8=200"
    "shoe_negative_extension|refused I|1303 1 9=-1"
    "shoe_no_diameter_imperial|refused A|1303 1 0=0 --imperial")
