# The dimension-driven item (class 1998) through itemrun on driven-part.dxf (a plate 200 x 100 with a round
# hole of 20 and a tab 50 x 50 at x 300, each an island), metric and imperial, checked by
# check_driven_items.py: no dimension leaves the job part as it is; a within-island width, a radius, a gap
# between islands each measure their value; the special value 1 drives 0.001; two dimensions that fight
# over the gap stop after 25 passes with the part kept. ezdxf audits both drawings; every item file is read
# back byte-identical.
set(DRIVEN_PART --part=Z:${NONDUCT_TESTS}/driven-part.dxf)
set(DRIVEN_ROWS)
foreach(units metric imperial)
    set(flag)
    if(units STREQUAL imperial)
        set(flag --imperial)
    endif()
    list(APPEND DRIVEN_ROWS
        "driven_none_${units}|-|1998 888 ${DRIVEN_PART} ${flag}|--islands 3 --passes 1 --width 200"
        "driven_width_${units}|-|1998 888 ${DRIVEN_PART} --dimension=1,0,0,1,0,0,2=240 ${flag}|--islands 3 --passes 1 --width 240"
        "driven_three_${units}|-|1998 888 ${DRIVEN_PART} --dimension=1,0,0,1,0,0,2=240 --dimension=4,1,0,4=25 --dimension=1,0,1,1,2,0,1=120 ${flag}|--islands 3 --passes 2 --width 240"
        "driven_special_${units}|-|1998 888 ${DRIVEN_PART} --dimension=4,1,0,4=1000001 ${flag}|--islands 3 --passes 1"
        "driven_fighting_${units}|-|1998 888 ${DRIVEN_PART} --dimension=1,0,1,1,2,0,1=120 --dimension=1,0,1,1,2,0,1=130 ${flag}|--islands 3 --passes 25 --width 200 --measure-not 0")
endforeach()
itemrun_table(nonduct ${NONDUCT_TESTS}/check_driven_items.py driven ${DRIVEN_ROWS})
# A dimension on an element the part does not have is refused.
itemrun_case(nonduct_driven_bad_anchor 2 - 1998 888 ${DRIVEN_PART} --dimension=1,5,0,1,0,0,2=240)
