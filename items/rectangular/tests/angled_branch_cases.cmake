# The angled rectangular branch (1248), checked by check_angled_branches.py against the branch's shape worked
# out there (W D L A Lp Wp offset shift): the defaults in both units, four pieces with the seams at the odd
# eighths and at the split points, two pieces, no body (only the plate), square at 90 degrees (Lo = W, Lg =
# L), the plate in two halves (also shifted and offset: the opening stays under the branch), pattern 760 (W
# 400, L 400, overall 800: the angle 45, the second width 400 / cos 45; also in inches), the collar form 38
# and the square pattern 39. Refused: an opening wider than the plate across (G) or longer than it (E), a
# shift that moves it over the plate's end (H), an overall length short of L (D), an angle of 0 (D).
set(ANGLED_BRANCH_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_angled_branches.py)
itemrun_table(angled_branch ${ANGLED_BRANCH_CHECK} shape
    "defaults|-|1248 1|400 400 400 45 800 600 0 0 --pieces 1 --plate whole --open-at-base"
    "imperial|-|1248 1 --imperial|16 16 16 45 32 24 0 0 --pieces 1 --plate whole --open-at-base"
    "four|-|1248 1 o:0=3|400 400 400 45 800 600 0 0 --pieces 4 --plate whole --open-at-base"
    "four_from_zero|-|1248 1 o:0=3 o:2=1|400 400 400 45 800 600 0 0 --pieces 4 --plate whole --open-at-base"
    "two|-|1248 1 o:0=2|400 400 400 45 800 600 0 0 --pieces 2 --plate whole --open-at-base"
    "plate_only|-|1248 1 o:0=0|400 400 400 45 800 600 0 0 --pieces 0 --plate whole --open-at-base"
    "square|-|1248 1 3=90|400 400 400 90 800 600 0 0 --pieces 1 --plate whole --open-at-base"
    "plate_halves|-|1248 1 o:1=2|400 400 400 45 800 600 0 0 --pieces 1 --plate split --open-at-base"
    "plate_halves_moved|-|1248 1 o:1=2 6=50 10=100|400 400 400 45 800 600 50 100 --pieces 1 --plate split --open-at-base"
    "no_plate|-|1248 1 o:1=0 3=60|400 400 400 60 800 600 0 0 --pieces 1 --plate none --open-at-base"
    "overall|-|1248 760 8=800|400 400 400 45 0 0 0 0 --pieces 1 --plate none --shown 3=45 9=565.685425"
    "overall_imperial|-|1248 760 8=32 --imperial|16 16 16 45 0 0 0 0 --pieces 1 --plate none --shown 3=45 9=22.627417"
    "collar|-|1248 38|400 400 400 45 0 0 0 0 --pieces 4 --plate none --collar"
    "square_pattern|-|1248 39|400 400 400 45 0 0 0 0 --pieces 1 --plate none --square"
    "square_pattern_upright|-|1248 39 3=90 --imperial|16 16 16 90 0 0 0 0 --pieces 1 --plate none --square"
    "opening_across|refused G|1248 1 6=150"
    "opening_along|refused E|1248 1 4=500"
    "opening_over_end|refused H|1248 1 10=200"
    "overall_short|refused D|1248 760"
    "no_angle|refused D|1248 1 3=0"
)
