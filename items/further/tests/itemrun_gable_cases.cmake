# The gable-top cap (1346) through itemrun, metric and imperial: each valid build checked by
# check_gable_cap.py (audits, closing faces, the cheek's and the wrapper's areas, the openings where their
# dimensions place them), the refusals by the dimension they name, every case's item file read back
# byte-identical. The defaults give two round openings of 200 centred on their slopes and on the ridge;
# with A 90 and W 600 the ridge stands 300 high and each slope is 424.26 long (the golden summary's wrapper
# is 50 + 2 x 424.26 + 50 long).
function(gable_case name)
    itemrun_case(further_${name} 0 ${ARGN})
    itemrun_check(itemrun_further_${name}_closed_form further_${name} ${FURTHER_TESTS}/check_gable_cap.py
        ${ITEMRUN_CASES}/further_${name})
    itemrun_readback(further_${name})
endfunction()
function(gable_refused name letter)
    round_refused(further_${name} ${letter} ${ARGN})
    itemrun_readback(further_${name})
endfunction()

gable_case(gable ${FURTHER_TESTS}/gable.txt 1346 1)
gable_case(gable_imperial - 1346 1 --imperial)
gable_case(gable_sharp_openings - 1346 1 6=1000000 12=1000000)
gable_case(gable_half_radius - 1346 1 5=150 6=1000001 11=120 12=1000001)
gable_case(gable_placed - 1346 1 7=100 8=150 13=200 14=250)
gable_case(gable_steep - 1346 1 2=40 0=400)
# Openings narrower than their corners are round: the radius is held to half the smaller side.
gable_case(gable_steep_imperial - 1346 1 2=40 0=16 4=4 10=4 --imperial)
# Angles of 0 and 180 (C); an opening past the cheek's end (opening 1: I, opening 2: N); across the ridge
# or the eaves (H, M); opening 2's size and radius below 0 (J, L: the check opening 1 had).
gable_refused(gable_angle_0 C 1346 1 2=0)
gable_refused(gable_angle_180 C 1346 1 2=180)
gable_refused(gable_first_past_cheek I 1346 1 8=350)
gable_refused(gable_second_past_cheek N 1346 1 14=50)
gable_refused(gable_first_across_ridge H 1346 1 7=10)
gable_refused(gable_second_over_eaves M 1346 1 13=500)
gable_refused(gable_second_size_negative J 1346 1 10=-5)
gable_refused(gable_second_radius_negative L 1346 1 11=200 12=-1)
