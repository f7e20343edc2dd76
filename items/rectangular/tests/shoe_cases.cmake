# The rectangular shoe take-off (1222), checked by check_shoes.py against the shoe's shape worked out there
# (W D L c b and the heel; the one-piece form is the default): the defaults in both units (the heel not
# given: L - c, a 45-degree slope, shown as its fallback), a given heel in two pieces, the radiused heel
# (parameter 4 the calculated L - c), no straight part, the third notch (two more notches), and pattern 417's
# base width (W 600, L 800, base 900: c 500, b 300; also a base as wide as the outlet, no heel). Refused: a
# straight part taller than the shoe, a negative heel, a base narrower than the outlet or wider than the
# height allows (parameter 5, listed as D), no width. Every record is read back byte-identical.
set(SHOE_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_shoes.py)
itemrun_table(shoe_take_off ${SHOE_CHECK} shape
    "defaults|-|1222 1|600 400 800 100 700 straight --one-piece --shown 4=700 --notches 4"
    "imperial|-|1222 1 --imperial|24 16 32 4 28 straight --one-piece --shown 4=28"
    "heel_given|-|1222 1 o:2=0 4=150|600 400 800 100 150 straight --shown 4=150"
    "radiused|-|1222 1 o:0=0 o:2=0 4=150|600 400 800 100 700 radiused --shown 4=700"
    "radiused_imperial|-|1222 1 o:0=0 --imperial|24 16 32 4 28 radiused --one-piece --shown 4=28"
    "no_straight|-|1222 1 o:2=0 3=0|600 400 800 0 800 straight --shown 4=800"
    "third_notch|-|1222 1 o:13=1|600 400 800 100 700 straight --one-piece --notches 6"
    "base_width|-|1222 417 5=900|600 400 800 500 300 straight --one-piece --shown 5=900"
    "base_width_imperial|-|1222 417 5=36 --imperial|24 16 32 20 12 straight --one-piece"
    "base_as_outlet|-|1222 417|600 400 800 800 0 straight --one-piece"
    "straight_over_height|refused D|1222 1 3=900"
    "negative_heel|refused E|1222 1 4=-1"
    "base_narrower|refused D|1222 417 5=500"
    "base_too_wide|refused D|1222 417 5=1500"
    "no_width|refused A|1222 1 0=0"
)
# Both passes of the thickness mode: the heel and the straight part moved by the slope's allowance.
itemrun_case(shoe_take_off_thickness 0 - 1222 1 o:2=0 4=150 --thickness)
itemrun_shapes("shoe_take_off_thickness|--faces")
itemrun_readback(shoe_take_off_thickness)
