# The rectangular breeches with two angled legs and a middle outlet (1300), checked by
# check_angled_breeches.py (W S2 S1 gap): both drawings audited by ezdxf, every outline closed and valid in
# shapely, every model face closing, four parts an outlet, and each outlet's share of the main width, worked
# out there, an edge of the model and of the parts. The defaults in both units, no leg 1 (848), no middle
# (849: leg 1 takes W - S2), a gap between the outlets (g/2 per neighbour), the special depth and across
# offsets, chord and tangent throats, other angles. Refused: a main end too narrow for the shares (the
# middle's share below 0) and the middle pushed across into leg 1's heel.
set(ANGLED_BREECHES_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_angled_breeches.py)
itemrun_table(angled_breeches ${ANGLED_BREECHES_CHECK} shapes
    "defaults|-|1300 1|700 250 250 0"
    "imperial|-|1300 1 --imperial|28 10 10 0"
    "no_leg1|-|1300 848|700 250 250 0 --no-leg1"
    "no_leg1_imperial|-|1300 848 --imperial|28 10 10 0 --no-leg1"
    "no_middle|-|1300 849|700 250 0 0 --no-middle"
    "no_middle_imperial|-|1300 849 --imperial|28 10 0 0 --no-middle"
    "gap|-|1300 1 o:6=20|700 250 250 20"
    "no_middle_gap|-|1300 849 o:6=20|700 250 0 20 --no-middle"
    "specials|-|1300 1 7=300 9=300 5=300 10=1000001 11=1000002 12=1000002 13=1000002|700 250 250 0"
    "throats|-|1300 1 o:0=1 o:1=2|700 250 250 0"
    "angles|-|1300 1 17=60 18=45|700 250 250 0"
    "narrow|refused -|1300 1 0=300"
    "into_leg1|refused -|1300 1 13=-400"
)
