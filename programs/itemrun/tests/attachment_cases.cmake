# The parts the job item's attachment records cut: the tie-bar holes of a stiffener record in the straight's
# walls (none for a hole of 0; a run of three sections has rows between its ends too) and a damper
# record's blade as a disc of its own.
foreach(check
        "stiffener_holes_metric|1223 1 --stiffener=1000,2,12|--holes 12"
        "stiffener_holes_imperial|1223 1 --imperial --stiffener=40,2,0.5|--holes 0.5"
        "stiffener_holes_none|1223 1 --stiffener=1000,2,0|--holes 0"
        "stiffener_holes_run|1223 1 2=3000 --stiffener=1000,2,12|--holes 12"
        "damper_blade_metric|1010 78 --damper=180,1|--disc 180"
        "damper_blade_imperial|1010 78 --imperial --damper=7,0.04|--disc 7")
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 arguments)
    list(GET check 2 checked)
    separate_arguments(arguments)
    separate_arguments(checked)
    itemrun_case(${name} 0 - ${arguments})
    itemrun_check(itemrun_${name}_parts ${name} ${ITEMRUN_TESTS}/check_attachment_parts.py ${ITEMRUN_CASES}/${name}
        ${checked})
endforeach()
