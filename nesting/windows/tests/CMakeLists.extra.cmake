# The progress view and the nesting windows on a test desktop of their own (their pictures and runs go to the
# nesting tests' folder of the build, beside the logic's outputs).
add_on_screen_tests(nesting_windows nesting_windows_tests)
# The progress view's pictures against their references (ImageMagick compare, a little fuzz for fonts).
add_test(NAME nesting_progress_pictures
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/nesting/windows/tests/compare_progress.sh ${CMAKE_BINARY_DIR}/nesting
            ${CMAKE_SOURCE_DIR}/nesting/windows/tests/reference)
set_tests_properties(nesting_progress_pictures PROPERTIES DEPENDS nesting_windows_on_screen)
# The sheets of the automatic nesting runs on screen, checked by shapely: each copy once, inside, apart.
add_test(NAME nesting_autonest_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/nesting/windows/tests/autonest_check.py ${CMAKE_BINARY_DIR}/nesting/autonest-runs.json)
set_tests_properties(nesting_autonest_shapely PROPERTIES DEPENDS nesting_windows_on_screen)
