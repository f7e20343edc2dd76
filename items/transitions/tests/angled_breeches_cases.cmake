# The rectangular breeches with two angled legs and a middle outlet (1300), checked by
# check_fitting_parts.py: both drawings audited by ezdxf, every outline closed and valid in shapely, every
# model face closing. The defaults in both units, no leg 1 (848), no middle (849, leg 1 taking W - S2), a
# gap between the outlets, the special depth and across offsets, chord and tangent throats, other angles.
# Refused: a main end too narrow for the shares (the middle's share below 0) and a middle pushed into
# leg 1's heel.
set(ANGLED_BREECHES_CHECK ${CMAKE_SOURCE_DIR}/programs/itemrun/tests/check_fitting_parts.py)
itemrun_table(angled_breeches ${ANGLED_BREECHES_CHECK} shapes
    "defaults|-|1300 1|--faces"
    "imperial|-|1300 1 --imperial|--faces"
    "no_leg1|-|1300 848|--faces"
    "no_leg1_imperial|-|1300 848 --imperial|--faces"
    "no_middle|-|1300 849|--faces"
    "no_middle_imperial|-|1300 849 --imperial|--faces"
    "gap|-|1300 1 o:6=20|--faces"
    "specials|-|1300 1 7=300 9=300 5=300 10=1000001 11=1000002 12=1000002 13=1000002|--faces"
    "throats|-|1300 1 o:0=1 o:1=2|--faces"
    "angles|-|1300 1 17=60 18=45|--faces"
    "narrow|refused -|1300 1 0=300"
)
