# The job item built by hand from the record layouts and the file the job item wrote after reading it: the
# job tests leave both behind, cmp compares them byte for byte. A part split and restored is judged by
# shapely against the part it was.
add_test(NAME jobs_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/jobs/golden 1)
add_test(NAME jobs_restored_part_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/jobs/tests/check_restored_part.py ${CMAKE_BINARY_DIR}/jobs/shapely)
set_property(TEST jobs APPEND PROPERTY FIXTURES_SETUP jobs_outputs)
set_tests_properties(jobs_golden_cmp jobs_restored_part_shapely PROPERTIES FIXTURES_REQUIRED jobs_outputs)
