# The fittings that lay their pieces out on one blank, built by the harness on the new installation's
# database with a kerf of 1 given by hand: their outlines must be those TWMAIN's job gave the same fittings
# at its machine's kerf of 1.0 (frame/tests/ItemKerfTests.cpp leaves them in frame/kerf-outlines, one file
# a case of the same name). Both take no seam (the job would raise the seams' allowances on its parts,
# which the harness lists as the item draws them) and the job's own connectors. ezdxf audits both
# drawings.
set(KERF_DATABASE Z:${CMAKE_BINARY_DIR}/new-installation/database)
foreach(case
        "sections|1324 1 --command=3 1=200 2=0 3=300"
        "equal_gores|1336 1"
        "tube|1328 1 o:3=2000"
        "y_piece|1266 1"
        "offset_strips|1246 68"
        "oval_mitred|1252 1 --connectors=3,3,3"
        "gored_strip|1009 1"
        "eccentric_branch|1265 1"
        "mitred_branches|1261 1")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 arguments)
    separate_arguments(arguments)
    itemrun_case(kerf_${name} 0 - ${arguments} --seams=0,0,0 --cut-tool=1 --database=${KERF_DATABASE})
    add_test(NAME itemrun_kerf_${name}_as_in_the_job
        COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_kerf_outlines.py ${ITEMRUN_CASES}/kerf_${name}
                ${CMAKE_BINARY_DIR}/frame/kerf-outlines/${name}.txt)
    set_tests_properties(itemrun_kerf_${name}_as_in_the_job PROPERTIES
        FIXTURES_REQUIRED "itemrun_kerf_${name};frame_outputs")
endforeach()
