# Every row of the new catalogue (NewInstallationTable.h, read here) through itemrun with its class's defaults,
# metric and in inches: it calculates, and check_catalogue_row.py finds its drawings audited clean by ezdxf,
# every outline a valid closed polygon by shapely and every model face closing, or, for an item without flat
# parts, a model. One row of each family is measured against its class's own formulas
# (check_catalogue_forms.py).
set(CATALOGUE_TESTS ${CMAKE_SOURCE_DIR}/programs/main/tests)
set(CATALOGUE_TABLE ${CMAKE_SOURCE_DIR}/programs/main/NewInstallationTable.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CATALOGUE_TABLE})
file(STRINGS ${CATALOGUE_TABLE} catalogue_rows REGEX "^    {[0-9]+, [0-9]+, Family[A-Za-z]+, \"")

# The rows' known faults, for the classes to mend (until then these tests expect them, and fail once a fault
# is gone): "class pattern units what", refused (the defaults do not calculate there: the run names the
# letter, or "fit") or shapes (the drawings fail the check). A row that makes nothing until the user adds
# to it in the job item window is "empty".
set(CATALOGUE_ROW_FAULTS
    # the free item builds nothing without a build operation
    "1263 999 both empty"
    # the connection set has no section, and the dimension-driven item no part to drive, until the user
    # adds them
    "1352 1 both empty"
    "1998 888 both empty")

foreach(row ${catalogue_rows})
    # A row with changes to its class's defaults is run with them below.
    if(row MATCHES "\", \"")
        continue()
    endif()
    string(REGEX MATCH "^    {([0-9]+), ([0-9]+)," match "${row}")
    set(class ${CMAKE_MATCH_1})
    set(pattern ${CMAKE_MATCH_2})
    foreach(units metric inches)
        set(name catalogue_${class}_${pattern})
        set(arguments ${class} ${pattern})
        if(units STREQUAL inches)
            string(APPEND name _imperial)
            list(APPEND arguments --imperial)
        endif()
        set(fault "")
        foreach(known ${CATALOGUE_ROW_FAULTS})
            if(known MATCHES "^${class} ${pattern} (${units}|both) (.*)$")
                set(fault ${CMAKE_MATCH_2})
            endif()
        endforeach()
        if(fault MATCHES "^refused (.*)$")
            set(letter ${CMAKE_MATCH_1})
            itemrun_case(${name} 1 - ${arguments})
            set(text "message.*: Dimension ${letter} is not valid")
            if(letter STREQUAL fit)
                set(text "message.*: These dimensions do not fit together")
            endif()
            add_test(NAME itemrun_${name}_refused COMMAND grep -q "${text}" ${ITEMRUN_CASES}/${name}/run.log)
            set_tests_properties(itemrun_${name}_refused PROPERTIES FIXTURES_REQUIRED itemrun_${name})
            continue()
        endif()
        itemrun_case(${name} 0 - ${arguments})
        set(mode)
        if(fault STREQUAL empty)
            set(mode --empty)
        elseif(fault STREQUAL shapes)
            set(mode --fault)
        endif()
        itemrun_check(itemrun_${name}_shapes ${name} ${CATALOGUE_TESTS}/check_catalogue_row.py
            ${ITEMRUN_CASES}/${name} ${mode})
    endforeach()
endforeach()

# name of the case, the form and its values (check_catalogue_forms.py): the Part's defaults, in inches the
# millimetres over 25.
foreach(form
        "1010_40|round 400 1000 25 25" "1010_40_imperial|round 16 40 1 1"
        "1223_1|straight 400 400 1000" "1223_1_imperial|straight 16 16 40"
        "1221_51|reducer 300 200 300 50 50" "1221_51_imperial|reducer 12 8 12 2 2"
        "1226_1|tee 300 700 200 45" "1226_1_imperial|tee 12 28 8 45"
        "1283_1|elbow 200 90 50" "1283_1_imperial|elbow 8 90 2"
        "1208_1|plate 250 200 35" "1208_1_imperial|plate 10 8 1.4")
    string(REPLACE "|" ";" form "${form}")
    list(GET form 0 case)
    list(GET form 1 values)
    separate_arguments(values)
    itemrun_check(itemrun_catalogue_${case}_closed_form catalogue_${case} ${CATALOGUE_TESTS}/check_catalogue_forms.py
        ${ITEMRUN_CASES}/catalogue_${case} ${values})
endforeach()

# The rows whose own checks refuse their class's defaults, each with the smallest change that makes it
# calculate (the table's, in inches the millimetres over 25), its drawings checked as the rows' are: "class
# pattern|metric change|inch change".
foreach(row
        # The twisted transition's length is 0 untilted: tilted 30 it needs a reference past 300.
        "1220 324|9=30 11=400|9=30 11=16"
        # The perforated plate's six holes go along its 600 side, four across the 400.
        "1232 127|7=6 8=4|7=6 8=4"
        # The flared opening at 200 runs past the end of a main of 500.
        "1244 62|11=90|11=3.6" "1244 63|11=90|11=3.6" "1244 98|11=90|11=3.6" "1244 832|1=700|1=28"
        # Both groups' openings as well, the second turned opposite the first, which it stood on.
        "1244 1|11=90 22=90 24=270|11=3.6 22=3.6 24=270"
        # The side-edge branch's length, measured from the main's axis, must reach past the main's radius.
        "1244 311|5=151|5=6.04"
        # The branch must turn less than square.
        "1285 899|6=89|6=89"
        # The branch of 118 and 135 must be wider than deep, of 136 deeper than wide; 117's collar as well.
        "1293 118|6=199|6=7.96" "1293 135|6=199|6=7.96" "1293 136|5=201|5=8.04" "1310 117|5=99|5=3.96"
        # Leg 1 turned 150 reaches round the main, which its mirror leg then fits.
        "1272 826|13=150|13=150"
        # The legs' first gores must reach each other across the outlet between them: at most 173 wide.
        "1272 824|2=173|2=6.92"
        # A new reducing tee, reducer with rings or straight in sections has nothing to develop: each file
        # holds the group or section the item's command adds first, and the cones reduce.
        "1302 1|--command=1 1=250|--command=1 1=10" "1316 1|--command=1 1=250|--command=1 1=10"
        "1324 1|--command=1|--command=1"
        # The overall length that gives the angle must reach the branch length: at it the branch is square.
        "1248 760|8=400|8=16"
        # The oval with a branch must stand on end, its flat at least as wide as the branch.
        "1251 365|1=700|1=28"
        # A branch leaning back from an end centred at 168 meets the cone a millimetre past its small end; at
        # 167 the web left there is thinner than a cut.
        "1268 908|8=160 15=160|8=6.4 15=6.4"
        # The rounded body's insets of 200 need a width of 400.
        "1274 369|0=400|0=16"
        # Two legs of 90 cannot reach a given length of 800: it is calculated.
        "1290 37|5=1e6|5=1e6"
        # The bracket plate by height and distance takes the plate's by edges: 108 + 214 high, its rows 94
        # from the incline.
        "1286 126|8=322 10=94|8=12.88 10=3.76"
        # The given outline's rows run down from the reference point, which stands above their lowest hole.
        "1295 130|1=270|1=10.8")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 pattern)
    string(REPLACE " " "_" name "${pattern}")
    separate_arguments(pattern)
    foreach(units 1 2)
        list(GET row ${units} change)
        separate_arguments(change)
        set(case catalogue_left_out_${name})
        set(imperial)
        if(units EQUAL 2)
            string(APPEND case _imperial)
            set(imperial --imperial)
        endif()
        itemrun_case(${case} 0 - ${pattern} ${change} ${imperial})
        set(mode)
        string(REPLACE ";" " " row_name "${pattern}")
        if("${CATALOGUE_ROW_FAULTS}" MATCHES "${row_name} both shapes")
            set(mode --fault)
        endif()
        itemrun_check(itemrun_${case}_shapes ${case} ${CATALOGUE_TESTS}/check_catalogue_row.py ${ITEMRUN_CASES}/${case}
            ${mode})
    endforeach()
endforeach()

# Every item file the new installation's catalogue holds, through itemrun as the file holds it, in
# millimetres and in inches, each part checked as a machine cuts it; the files still faulty are listed with
# their reasons (catalogue-faulty-files.txt), and a listed file that cuts right fails the test.
add_test(NAME catalogue_every_file_cuts_right
    COMMAND /usr/bin/python3 ${CATALOGUE_TESTS}/catalogue_every_file.py ${CMAKE_BINARY_DIR}
            ${CATALOGUE_TESTS}/catalogue-faulty-files.txt ${CMAKE_BINARY_DIR}/programs/main/catalogue-files 3
            ${WINERUN})
set_tests_properties(catalogue_every_file_cuts_right PROPERTIES TIMEOUT 3000)

# Two openings in one blank may not overlap or touch: the item is refused, naming a dimension of the later
# opening. "name|itemrun arguments"
foreach(refusal
        "openings_on_another_1223|1223 340 3=250 4=200 5=300 6=300 8=300 9=200 10=300 11=300"
        "openings_on_another_1231|1231 1 3=300 4=200 5=300 7=300 8=200 9=300"
        "openings_on_another_1293|1293 1 5=200 6=200 9=200 10=0 11=90 21=200 22=200 25=200 26=0 27=90")
    string(REPLACE "|" ";" refusal "${refusal}")
    list(GET refusal 0 name)
    list(GET refusal 1 arguments)
    separate_arguments(arguments)
    itemrun_case(${name} 1 - ${arguments})
    add_test(NAME itemrun_${name}_refused
        COMMAND grep -q "message.*: Dimension [A-Za-z] is not valid" ${ITEMRUN_CASES}/${name}/run.log)
    set_tests_properties(itemrun_${name}_refused PROPERTIES FIXTURES_REQUIRED itemrun_${name})
endforeach()

# A job adds the seam allowances to a part's flagged seam paths once: a blank that already holds the seam
# values (the Parts' D pi + s1 + s0) carries no flag, so in a job with the seam 25/8 each part is as wide as
# the Parts give it, and a blank drawn D pi wide gets the 33. "name|widths across, in part order|arguments"
set(counted_once)
set(counted_once_fixtures)
foreach(row
        # The opposed Y-piece: its bottom 400 pi gets the seam; its halves hold it.
        "job_y_opposed|1289.6371,1289.6371,1289.6371|1266 1"
        # The main with mitred branches: the branch pieces hold 250 pi + 33, the main 400 pi gets it.
        "job_mitred_branches|818.3982,818.3982,1289.6371|1261 1"
        # The eccentric reducer's branch holds 230 pi + 33.
        "job_eccentric_branch|-,755.5663,-,-|1265 1"
        # The gored strip drawn 400 pi wide gets the seam; the offset's and the oval mitred blank's strips
        # carry no flagged seam and stay as drawn.
        "job_gored_strip|1289.6371|1009 1"
        "job_offset_strips|1289.6371|1246 68"
        "job_oval_mitred|1689.6371|1252 1"
        # The tee's main 300 pi gets the seam round its branch's opening, a notch in each long edge.
        "job_tee_notched|-,975.4779|1226 42")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 widths)
    list(GET row 2 arguments)
    separate_arguments(arguments)
    itemrun_case(${name} 0 - ${arguments} --job)
    list(APPEND counted_once "${name}=${widths}")
    list(APPEND counted_once_fixtures itemrun_${name})
endforeach()
add_test(NAME fitting_seam_allowance_counted_once
    COMMAND /usr/bin/python3 ${ITEMRUN_TESTS}/check_job_widths.py ${ITEMRUN_CASES} ${counted_once})
set_tests_properties(fitting_seam_allowance_counted_once PROPERTIES FIXTURES_REQUIRED "${counted_once_fixtures}")
# The tee's job part is one outline with its notches, and the seam's strips are notched straight out from
# where the opening meets the seam line, 8 deep at the one edge and 25 at the other.
itemrun_check(itemrun_job_tee_notched_shapes job_tee_notched ${CATALOGUE_TESTS}/check_catalogue_row.py
    ${ITEMRUN_CASES}/job_tee_notched)
itemrun_check(itemrun_job_tee_notched_strips job_tee_notched ${ITEMRUN_TESTS}/check_strip_notches.py
    ${ITEMRUN_CASES}/job_tee_notched 8 25 4)
