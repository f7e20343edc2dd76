# The rectangular transition with offsets in both planes (1238), checked by check_transition_offsets.py (W1 D1
# W2 D2 L Ow): the defaults in both units, end 2 centred and flush both ways, heels computed, pattern 9 (end 2
# as deep: flat cheeks, checked against the plan, also offset the other way and in inches), the ONorm pattern
# 330, pattern 367's one heel, the thickness mode, walls crossing accepted with a warning and silently. Refused:
# a length below the unit scale (E), a heel typed below 0 (J), an offset no heel reaches (J), walls crossing
# when the warning refuses, a fitting whose arcs cannot be built.
set(TRANSITION_OFFSET_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_transition_offsets.py)
set(TRANSITION_OFFSET_CROSSING "0=300 1=300 2=50 3=300 4=1000 5=100 6=100 7=-300 8=1000001 9=50 10=800")
itemrun_table(transition_offset ${TRANSITION_OFFSET_CHECK} shape
    "defaults|-|1238 1|400 400 300 200 800 300"
    "imperial|-|1238 1 --imperial|16 16 12 8 32 12"
    "centred|-|1238 1 7=1000002 8=1000002|400 400 300 200 800 50"
    "flush|-|1238 1 7=1000000 8=1000000|400 400 300 200 800 100"
    "computed_heels|-|1238 1 9=1000000 10=1000000|400 400 300 200 800 300"
    "same_depth|-|1238 9|400 400 300 400 800 300 --flat"
    "same_depth_back|-|1238 9 7=-150 9=100 10=100|400 400 300 400 800 -150 --flat"
    "same_depth_imperial|-|1238 9 --imperial|16 16 12 16 32 12 --flat"
    "onorm|-|1238 330|400 400 300 200 800 300"
    "one_heel|-|1238 367 9=150|400 400 300 200 800 300"
    "thickness|-|1238 1 --thickness|400 400 300 200 800 300 --passes 2"
    "crossing|-|1238 1 ${TRANSITION_OFFSET_CROSSING}|300 300 50 300 1000 -300 --crossing"
    "crossing_accepted|-|1238 1 ${TRANSITION_OFFSET_CROSSING} o:6=2|300 300 50 300 1000 -300 --crossing"
    "short|refused E|1238 1 4=10"
    "negative_heel|refused J|1238 1 9=-5"
    "out_of_reach|refused J|1238 1 7=2000"
    "crossing_refused|refused -|1238 1 ${TRANSITION_OFFSET_CROSSING} o:6=1"
    "unfit|refused -|1238 1 7=1500 9=1000000 10=1000000 o:6=2"
)
