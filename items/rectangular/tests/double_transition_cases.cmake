# The double rectangular transition (1291), checked by check_transition_offsets.py (four walls, closed and
# valid, as large as the model's faces, the model open only at its two ends; with --wraps the side walls
# as long together as the flat top wall's sides): the defaults in both units, one radius for all heels,
# heels computed, flat top and bottom (all depths equal, no depth offsets), no middle straight, the depth
# offset of T1 measured from the far side. Refused: a heel typed below 0 on either side of T1 (P, Q) and of
# T2 (R, S), a width below the unit scale (A).
set(DOUBLE_TRANSITION_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_transition_offsets.py)
set(DOUBLE_FLAT "1=400 3=400 5=400 12=0 14=0 o:4=0 o:5=0")
itemrun_table(double_transition ${DOUBLE_TRANSITION_CHECK} shape
    "defaults|-|1291 1|400 400 300 200 1600 300"
    "imperial|-|1291 1 --imperial|16 16 12 8 64 12"
    "one_radius|-|1291 1 o:6=1|400 400 300 200 1600 300"
    "computed_heels|-|1291 1 15=1000000 16=1000000 17=1000000 18=1000000|400 400 300 200 1600 300"
    "flat|-|1291 1 ${DOUBLE_FLAT}|400 400 300 400 1600 300 --wraps"
    "flat_imperial|-|1291 1 --imperial 1=16 3=16 5=16 12=0 14=0 o:4=0 o:5=0|16 16 12 16 64 12 --wraps"
    "no_middle|-|1291 1 8=0 ${DOUBLE_FLAT}|400 400 300 400 1600 300 --wraps"
    "measured_far|-|1291 1 12=50|400 400 300 200 1600 300"
    "heel_1a|refused P|1291 1 15=-5"
    "heel_1b|refused Q|1291 1 16=-5"
    "heel_2a|refused R|1291 1 17=-5"
    "heel_2b|refused S|1291 1 18=-5"
    "narrow|refused A|1291 1 0=10"
)
