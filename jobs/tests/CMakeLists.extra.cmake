# The job item built by hand from the record layouts and the file the job item wrote after reading it: the
# job tests leave both behind, cmp compares them byte for byte. A part split and restored is judged by
# shapely against the part it was.
add_test(NAME jobs_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/jobs/golden 1)
add_test(NAME jobs_restored_part_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/jobs/tests/check_restored_part.py ${CMAKE_BINARY_DIR}/jobs/shapely)
set_property(TEST jobs APPEND PROPERTY FIXTURES_SETUP jobs_outputs)
set_tests_properties(jobs_golden_cmp jobs_restored_part_shapely PROPERTIES FIXTURES_REQUIRED jobs_outputs)
# The drawings an item's parts were exported to, read and audited by ezdxf.
add_test(NAME jobs_exported_dxf
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/jobs/tests/check_exported_dxf.py ${CMAKE_BINARY_DIR}/jobs/dxf)
set_tests_properties(jobs_exported_dxf PROPERTIES FIXTURES_REQUIRED jobs_outputs)
# The estimate numbers file that two processes shared, read by Python's own INI reader.
add_test(NAME jobs_estimate_ini
    COMMAND /usr/bin/python3 -c "import configparser,sys; c=configparser.ConfigParser(); c.read(sys.argv[1]); n=c.getint('ESTIMATE','ESTNO'); print('ESTNO', n); sys.exit(0 if n == 100 else 1)" ${CMAKE_BINARY_DIR}/jobs/estimate/ESTIMATE.INI)
set_tests_properties(jobs_estimate_ini PROPERTIES FIXTURES_REQUIRED jobs_outputs)
# An oversize part cut into sections: shapely checks that they cover the part and add up to it with the
# raised allowances.
add_test(NAME jobs_sections_shapely
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/jobs/tests/check_sections.py ${CMAKE_BINARY_DIR}/jobs/shapely)
set_tests_properties(jobs_sections_shapely PROPERTIES FIXTURES_REQUIRED jobs_outputs)
# The item thumbnails drawn by the tests, held against their references by ImageMagick's compare.
add_test(NAME jobs_thumbnails_compare
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/jobs/tests/compare_thumbnails.sh ${CMAKE_BINARY_DIR}/jobs/thumbnails
            ${CMAKE_SOURCE_DIR}/jobs/tests/reference)
set_tests_properties(jobs_thumbnails_compare PROPERTIES FIXTURES_REQUIRED jobs_outputs)
# The parts lists the import reads, written by Python's csv module.
add_test(NAME jobs_parts_lists
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/jobs/tests/make_parts_lists.py ${CMAKE_BINARY_DIR}/jobs/parts-lists)
set_tests_properties(jobs_parts_lists PROPERTIES FIXTURES_SETUP jobs_parts_lists)
set_property(TEST jobs APPEND PROPERTY FIXTURES_REQUIRED jobs_parts_lists)
# The data-entry program's files: the empty folder's against its golden file, and line feeds alone.
add_test(NAME jobs_data_entry_files
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/jobs/tests/check_data_entry.sh ${CMAKE_BINARY_DIR}/jobs/data-entry
            ${CMAKE_SOURCE_DIR}/jobs/tests/data-entry)
set_tests_properties(jobs_data_entry_files PROPERTIES FIXTURES_REQUIRED jobs_outputs)
# The job item's last part for each case of its optional fields, packed by Python's struct from the layout.
add_test(NAME jobs_item_last_part
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/jobs/tests/make_item_last_part.py ${CMAKE_BINARY_DIR}/jobs/last-part)
set_tests_properties(jobs_item_last_part PROPERTIES FIXTURES_SETUP jobs_item_last_part)
set_property(TEST jobs APPEND PROPERTY FIXTURES_REQUIRED jobs_item_last_part)
