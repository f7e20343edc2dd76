# The bullhead tee (1218) through itemrun (included by the harness's tests): every pattern with its
# defaults, in millimetres and in inches, audited by ezdxf, every outline closed and valid and every model
# face closing; the closed forms of check_tees.py (the cheek from the inlet round both throats and the
# heel, the throat wrappers, the heel wrapper E1 + sqrt(A^2 + B^2) + E2); the one-piece body, level and
# sloped; the splitter vanes, dividers and their single strip; the air turns of the square throats.
set(TEE_TESTS ${CMAKE_SOURCE_DIR}/items/rectangular/tests)
set(TEE 500 350 250 400 150 100 100 150 50 100)

rectangular_pattern_cases(bullhead 1218 1 5 10 13 255 470 471 879)
itemrun_readback(bullhead_1)
itemrun_readback(bullhead_13)

# The model-only tee without its heel, throats and side walls: each branch a chain of duct pieces.
itemrun_case(bullhead_879_chains 0 - 1218 879 o:16=1 o:17=1)
itemrun_shapes("bullhead_879_chains|--faces")
itemrun_case(bullhead_level 0 - 1218 1 7=250)
itemrun_case(bullhead_body 0 - 1218 1 7=250 o:3=0)
# A sloping heel: the body would not close, so the tee takes separate cheeks and its heel wrapper.
itemrun_case(bullhead_body_sloped 0 - 1218 1 o:3=0)
itemrun_case(bullhead_chords 0 - 1218 1 o:0=1)
itemrun_case(bullhead_vanes_dividers 0 - 1218 1 11=1000000 12=1000000 13=300 14=200 o:15=1)
itemrun_case(bullhead_divider_strip 0 - 1218 1 11=1000000 12=1000000 o:15=2)
itemrun_case(bullhead_thickness 0 - 1218 1 --thickness)
itemrun_case(bullhead_airturns 0 - 1218 13 --airturn=50,-1002,6,35,0,0)
itemrun_case(bullhead_airturns_imperial 0 - 1218 13 --imperial --airturn=2,-1002,0.25,1.4,0,0)
foreach(name bullhead_chords bullhead_vanes_dividers bullhead_divider_strip bullhead_thickness bullhead_airturns bullhead_airturns_imperial)
    itemrun_shapes("${name}|--faces")
endforeach()

rectangular_closed_forms(${TEE_TESTS}/check_tees.py
        "bullhead_1|${TEE}"
        "bullhead_level|500 350 250 400 150 100 100 250 50 100"
        "bullhead_body|500 350 250 400 150 100 100 250 50 100 --body"
        "bullhead_body_sloped|${TEE}"
        "bullhead_13|500 350 250 400 0 0 100 200 50 100"
        "bullhead_vanes_dividers|${TEE} --extra 4"
        "bullhead_divider_strip|${TEE} --extra 1"
        "bullhead_airturns|500 350 250 400 0 0 100 200 50 100")
