# Flanged plates, boxes, hoods, humped duct and double tapers (1321, 1289, 1337, 1340, 1256, 1317, 1353,
# 1319, 1308, 1306) through itemrun (included by the harness's tests, whose itemrun_case it uses): each class
# and pattern with its defaults and a few edge dimensions, in millimetres and in inches. Golden summaries of
# the defaults (tags, notches, marks, titles of every path), the drawings audited by ezdxf and measured by
# shapely against closed forms worked out from the dimensions alone (check_sheet_fittings.py), every model
# face closing, the item files read back byte-identical, and the refusals named by the dimension's letter.
set(SHEET_TESTS ${CMAKE_SOURCE_DIR}/items/rectangular/tests)

itemrun_case(sheet_plate 0 ${SHEET_TESTS}/golden/sheet-plate.txt 1321 1)
itemrun_case(sheet_plate_imperial 0 - 1321 1 --imperial)
itemrun_case(sheet_plate_arcs 0 - 1321 1 4=50)
itemrun_case(sheet_plate_bought 0 - 1321 504)
itemrun_case(sheet_plate_bought_imperial 0 - 1321 504 --imperial)
itemrun_case(sheet_hump 0 ${SHEET_TESTS}/golden/sheet-hump.txt 1289 1)
itemrun_case(sheet_hump_middle 0 ${SHEET_TESTS}/golden/sheet-hump-middle.txt 1289 1 2=1000 5=1000000)
itemrun_case(sheet_hump_separate 0 - 1289 1 o:0=1)
itemrun_case(sheet_hump_imperial 0 - 1289 1 --imperial o:0=1)
itemrun_case(sheet_box 0 ${SHEET_TESTS}/golden/sheet-box.txt 1337 1)
itemrun_case(sheet_box_cut 0 - 1337 1 o:0=1)
itemrun_case(sheet_box_no_holes 0 - 1337 1 6=0)
itemrun_case(sheet_box_near_holes 0 - 1337 1 7=2.5)
itemrun_case(sheet_box_imperial 0 - 1337 1 --imperial o:0=1)
itemrun_case(sheet_hood 0 ${SHEET_TESTS}/golden/sheet-hood.txt 1340 1)
itemrun_case(sheet_hood_flange 0 ${SHEET_TESTS}/golden/sheet-hood-flange.txt 1340 1 6=20)
itemrun_case(sheet_hood_imperial 0 - 1340 1 --imperial 6=0.8)
itemrun_case(sheet_inclined 0 ${SHEET_TESTS}/golden/sheet-inclined.txt 1256 1)
itemrun_case(sheet_inclined_run 0 - 1256 1 o:0=100)
itemrun_case(sheet_inclined_flat 0 ${SHEET_TESTS}/golden/sheet-inclined-flat.txt 1256 1 4=0)
itemrun_case(sheet_inclined_imperial 0 - 1256 1 --imperial)
itemrun_case(sheet_upright 0 - 1256 321 9=30)
itemrun_case(sheet_upright_imperial 0 - 1256 321 --imperial)
itemrun_case(sheet_spigot 0 ${SHEET_TESTS}/golden/sheet-spigot.txt 1317 1)
itemrun_case(sheet_spigot_straight 0 - 1317 1 10=0)
itemrun_case(sheet_spigot_flush 0 - 1317 1 7=1000001)
itemrun_case(sheet_spigot_no_cap 0 - 1317 1 2=0 4=0)
itemrun_case(sheet_spigot_imperial 0 - 1317 1 --imperial)
itemrun_case(sheet_flanged 0 ${SHEET_TESTS}/golden/sheet-flanged.txt 1353 1)
itemrun_case(sheet_flanged_imperial 0 - 1353 1 --imperial)
itemrun_case(sheet_arch 0 ${SHEET_TESTS}/golden/sheet-arch.txt 1319 1)
itemrun_case(sheet_arch_half 0 - 1319 1 0=400 2=200)
itemrun_case(sheet_arch_imperial 0 - 1319 1 --imperial)
itemrun_case(sheet_taper 0 ${SHEET_TESTS}/golden/sheet-taper.txt 1308 1)
itemrun_case(sheet_taper_staged 0 - 1308 153)
itemrun_case(sheet_taper_spread 0 - 1308 1 o:0=80 o:2=2 o:4=100)
itemrun_case(sheet_taper_imperial 0 - 1308 1 --imperial o:0=4 o:1=2 o:3=2 o:4=40)
itemrun_case(sheet_taper_staged_imperial 0 - 1308 153 --imperial o:0=4 o:1=2 o:3=2 o:4=40)
itemrun_case(sheet_double 0 ${SHEET_TESTS}/golden/sheet-double.txt 1306 1 o:3=2.9)
itemrun_case(sheet_double_no_hood 0 - 1306 1 11=0 o:3=2)
itemrun_case(sheet_double_equal 0 - 1306 1 2=400 3=400 o:3=1)
itemrun_case(sheet_double_imperial 0 - 1306 1 --imperial o:3=2)

# Refused, and by the right dimension: a corner radius beyond the flange (E), a hump reaching end 1 (F),
# the cap on the first width side (G), a top wider than its distance to the base corners (D), more
# openings than W2 takes, and a negative size of the double taper (I).
foreach(refusal
        "sheet_plate_radius|Dimension E is not valid|1321 1 4=60"
        "sheet_hump_end|Dimension F is not valid|1289 1 5=50"
        "sheet_spigot_edge|Dimension G is not valid|1317 1 6=90"
        "sheet_arch_wide|Dimension D is not valid|1319 1 3=550"
        "sheet_taper_many|The dimensions of this item are not valid|1308 1 o:0=300 o:4=100"
        "sheet_double_negative|Dimension I is not valid|1306 1 8=-400")
    string(REPLACE "|" ";" refusal "${refusal}")
    list(GET refusal 0 name)
    list(GET refusal 1 text)
    list(GET refusal 2 arguments)
    separate_arguments(arguments)
    itemrun_case(${name} 1 - ${arguments})
    set_tests_properties(itemrun_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${text}.*: exit 1 as expected")
endforeach()

set(PLATE W=600 D=400 F=50 L=50 R=25 Sw=10 Sl=20 So=25)
set(HUMP W=300 D=300 Len=800 Hl=100 Hh=100)
set(BOX T=100 W=400 D=600 L=100 V=25 F=40)
set(HOOD B=400 Ln=600 S=250 As=30 Hv=250 Ac=30)
set(INCLINED W=600 D=400 Hb=500 As=20 Rt=100 At=45 Fb=50 Fd=50 Cl=50)
set(SPIGOT W1=730 D1=510 W2=180 D2=180 s=140 L=350 cW=365 cD=255 h=70 g=60 n=48)
set(ARCH W=600 D=800 H=600 R=200 e=50)
set(TAPER W1=1000 D1=800 W2=700 D2=600 L=500 m1=50 m2=50 n1=50 n2=50)
set(STAGED W1=1000 D1=800 W2=700 D2=600 L=500 m1=0 m2=50 n1=0 n2=50 W3=1000 D3=800 L2=100 S=50 angle=60)
set(OPENINGS ow=100 oh=50 gap=0 drop=50 per=1000)
set(DOUBLE_ENDS P0=400 P1=400 P2=600 P3=600 P4=400 P5=400 P6=400 P7=400)
set(DOUBLE ${DOUBLE_ENDS} P8=400 P9=400 P10=200 P11=200 P12=50 P13=50 P14=100)
# name|kind|values
foreach(check
        "sheet_plate|plate|${PLATE}"
        "sheet_plate_imperial|plate|W=24 D=16 F=2 L=2 R=1 Sw=0.4 Sl=0.8 So=1"
        "sheet_plate_arcs|plate|W=600 D=400 F=50 L=50 R=50 Sw=10 Sl=20 So=25"
        "sheet_plate_bought|bare|parts=0"
        "sheet_plate_bought_imperial|bare|parts=0"
        "sheet_hump|hump|${HUMP}"
        "sheet_hump_middle|hump|W=300 D=300 Len=1000 Hl=100 Hh=100"
        "sheet_hump_separate|hump|${HUMP} separate=1"
        "sheet_hump_imperial|hump|W=12 D=12 Len=32 Hl=4 Hh=4 separate=1"
        "sheet_box|box|${BOX} holes=4"
        "sheet_box_cut|box|${BOX} holes=4 cut=1"
        "sheet_box_no_holes|box|${BOX} holes=0"
        "sheet_box_near_holes|box|${BOX} holes=0"
        "sheet_box_imperial|box|T=4 W=16 D=24 L=4 V=1 F=1.6 holes=4 cut=1"
        "sheet_hood|hood|${HOOD} F=0 Sp=833.013 Rt=833.013 Lt=872.329"
        "sheet_hood_flange|hood|${HOOD} F=20"
        "sheet_hood_imperial|hood|B=16 Ln=24 S=10 As=30 Hv=10 Ac=30 F=0.8"
        "sheet_inclined|inclined|${INCLINED}"
        "sheet_inclined_run|inclined|${INCLINED} run=100"
        "sheet_inclined_flat|inclined|W=600 D=400 Hb=500 As=20 Rt=0 At=45 Fb=50 Fd=50 Cl=50"
        "sheet_inclined_imperial|inclined|W=24 D=16 Hb=20 As=20 Rt=4 At=45 Fb=2 Fd=2 Cl=2"
        "sheet_upright|inclined|W=600 D=400 Hb=500 As=0 Rt=100 At=45 Fb=50 Fd=50 Cl=50 upright=1"
        "sheet_upright_imperial|inclined|W=24 D=16 Hb=20 As=0 Rt=4 At=45 Fb=2 Fd=2 Cl=2 upright=1"
        "sheet_spigot|spigot|${SPIGOT}"
        "sheet_spigot_straight|spigot|W1=730 D1=510 W2=180 D2=180 s=140 L=350 cW=365 cD=255 h=70 g=0 n=48"
        "sheet_spigot_flush|spigot|W1=730 D1=510 W2=180 D2=180 s=140 L=350 cW=365 cD=420 h=70 g=60 n=48"
        "sheet_spigot_no_cap|spigot|W1=730 D1=510 W2=0 D2=180 s=0 L=350 cW=365 cD=255 h=70 g=60 n=48"
        "sheet_spigot_imperial|spigot|W1=29.2 D1=20.4 W2=7.2 D2=7.2 s=5.6 L=14 cW=14.6 cD=10.2 h=2.8 g=60 n=48"
        "sheet_flanged|flanged|W=400 D=200 L=600 f3=16.4 f5=13.7 f6=21.8"
        "sheet_flanged_imperial|flanged|W=16 D=8 L=24 f3=0.656 f5=0.548 f6=0.872"
        "sheet_arch|arch|${ARCH} flank=458.258 strip=1552.040"
        "sheet_arch_half|arch|W=400 D=800 H=200 R=200 e=50"
        "sheet_arch_imperial|arch|W=24 D=32 H=24 R=8 e=2"
        "sheet_taper|taper|${TAPER} ${OPENINGS} margin=300 half=150"
        "sheet_taper_staged|taper|${STAGED} ${OPENINGS}"
        "sheet_taper_spread|taper|${TAPER} ow=80 oh=50 gap=2 drop=50 per=100"
        "sheet_taper_imperial|taper|W1=40 D1=32 W2=28 D2=24 L=20 m1=2 m2=2 n1=2 n2=2 ow=4 oh=2 gap=0 drop=2 per=40"
        "sheet_taper_staged_imperial|taper|W1=40 D1=32 W2=28 D2=24 L=20 m1=0 m2=2 n1=0 n2=2 W3=40 D3=32 L2=4 S=2
         angle=60 ow=4 oh=2 gap=0 drop=2 per=40"
        "sheet_double|double|${DOUBLE} brackets=2"
        "sheet_double_no_hood|double|${DOUBLE_ENDS} P8=400 P9=400 P10=200 P11=0 P12=50 P13=50 P14=100"
        "sheet_double_equal|double|P0=400 P1=400 P2=400 P3=400 P4=400 P5=400 P6=400 P7=400 P8=400 P9=400 P10=200
         P11=200 P12=50 P13=50 P14=100 brackets=1"
        "sheet_double_imperial|double|P0=16 P1=16 P2=24 P3=24 P4=16 P5=16 P6=16 P7=16 P8=16 P9=16 P10=8 P11=8 P12=2
         P13=2 P14=4 brackets=2")
    # The value sets above are lists themselves: everything after the kind is the values.
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 kind)
    list(SUBLIST check 2 -1 values)
    string(JOIN " " values ${values})
    separate_arguments(values UNIX_COMMAND "${values}")
    itemrun_check(itemrun_${name}_closed_forms ${name} ${SHEET_TESTS}/check_sheet_fittings.py ${kind}
        ${ITEMRUN_CASES}/${name} ${values})
endforeach()
foreach(name sheet_plate sheet_plate_bought sheet_hump sheet_box sheet_hood sheet_inclined sheet_upright sheet_spigot
        sheet_flanged sheet_arch sheet_taper sheet_taper_staged sheet_double sheet_double_imperial)
    itemrun_readback(${name})
endforeach()

# The offset taper of two cheeks and two wrappers (1219), checked by check_offset_tapers.py against the plan
# worked out there (side extensions solved by bisection): the defaults in both units, W2 not given (parallel
# walls), the length from the angle (pattern 30), no side extension at end 1, the reversed offset (pattern
# 252), a narrowing taper, an offset outward and the ONorm tapers (the offset from the other wall); refused: no offset on either wall, a body of no length and
# no width at end 1.
itemrun_table(offset_taper ${CMAKE_SOURCE_DIR}/items/rectangular/tests/check_offset_tapers.py plan
    "defaults|-|1219 1|"
    "imperial|-|1219 1 --imperial|"
    "width_2_not_given|-|1219 1 2=1000000|"
    "angle_given|-|1219 30 o:8=1 7=30|--angle 30"
    "no_side_1|-|1219 1 8=1000001|--no-side-1"
    "reversed|-|1219 252 6=200|--reversed"
    "narrowing|-|1219 1 2=300|"
    "offset_outward|-|1219 1 6=-100|"
    "offset_outward_imperial|-|1219 1 6=-4 --imperial|"
    "onorm_60|-|1219 460|--standard"
    "onorm_61|-|1219 461|--standard"
    "no_offset|refused -|1219 1 2=400 6=0"
    "no_body|refused -|1219 1 4=600 5=600"
    "no_width_1|refused A|1219 1 0=0"
)
