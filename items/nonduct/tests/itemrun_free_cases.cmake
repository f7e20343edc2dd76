# The free item (class 1263) through itemrun --free: every build operation the item windows run, metric and
# imperial, checked by check_free_items.py against the windows' table (labels, connectors and their size
# pairs, the seam of the straights, length, connection point, ONorm values; ezdxf audits both drawings,
# which hold nothing). The ONorm setting relabels codes 5 and 93; the unit option converts the length from
# the large unit only when its second entry is chosen. Every item file is read back byte-identical.
function(free_cases)
    itemrun_table(nonduct ${NONDUCT_TESTS}/check_free_items.py free ${ARGN})
endfunction()

set(FREE_ROWS)
foreach(units metric imperial)
    set(flag)
    if(units STREQUAL imperial)
        set(flag --imperial)
    endif()
    list(APPEND FREE_ROWS
        "free_rectangular_end_${units}|-|1263 837 --free rectangular-end 0=400 1=300 ${flag}|rectangular-end"
        "free_oval_end_${units}|-|1263 837 --free oval-end 0=500 1=250 ${flag}|oval-end"
        "free_round_end_${units}|-|1263 837 --free round-end 0=315 ${flag}|round-end"
        "free_rectangular_straight_${units}|-|1263 838 --free rectangular-straight 0=400 1=300 2=1250 ${flag}|rectangular-straight"
        "free_oval_straight_${units}|-|1263 166 --free oval-straight 0=500 1=250 2=1000 ${flag}|oval-straight"
        "free_round_straight_${units}|-|1263 838 --free round-straight 0=200 1=1500 ${flag}|round-straight"
        "free_none_${units}|-|1263 999 --free none ${flag}|none"
        "free_onorm_93_${units}|-|1263 166 --free rectangular-straight 0=400 1=300 2=1250 --onorm ${flag}|rectangular-straight --onorm"
        "free_unit_large_${units}|-|1263 838 --free round-straight 0=200 1=2.5 --unit-option o:0=1 ${flag}|round-straight --unit 1"
        "free_unit_base_${units}|-|1263 838 --free round-straight 0=200 1=2.5 --unit-option o:0=0 ${flag}|round-straight --unit 0")
endforeach()
free_cases(
    ${FREE_ROWS}
    "free_onorm_5|-|1263 837 --free rectangular-end 0=400 1=300 --onorm|rectangular-end --onorm"
    "free_onorm_off|-|1263 166 --free rectangular-straight 0=400 1=300 2=1250|rectangular-straight")
# An operation the windows do not make with that pattern number is refused.
itemrun_case(nonduct_free_wrong_pattern 2 - 1263 999 --free round-end)
