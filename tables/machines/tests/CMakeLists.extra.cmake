# The stored files that the machine tests build by hand are read and written back by the tables; cmp, a tool we
# did not write, compares each hand-made file with its rewrite byte for byte.
find_program(CMP cmp REQUIRED)
set(MACHINE_GOLDEN ${CMAKE_BINARY_DIR}/tables/machines/golden)
foreach(kind machine empty-tool-table tool-table definition groups decoiler colours leads tool-defaults
        layer-assignments)
    add_test(NAME tables_machines_cmp_${kind} COMMAND ${CMP} ${MACHINE_GOLDEN}/${kind}.golden ${MACHINE_GOLDEN}/${kind}.rewritten)
    set_tests_properties(tables_machines_cmp_${kind} PROPERTIES FIXTURES_REQUIRED machines_golden)
endforeach()
set_property(TEST tables_machines APPEND PROPERTY FIXTURES_SETUP machines_golden)
# The DXF colour index palette as the tests left it, every entry against the rule computed by a script of its
# own.
add_test(NAME tables_machines_palette
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tables/machines/tests/check_palette.py
        ${CMAKE_BINARY_DIR}/tables/machines/palette.txt)
set_tests_properties(tables_machines_palette PROPERTIES FIXTURES_REQUIRED machines_golden)
# A part drawn in the colour table's colours with its gaps, leads and labels, left as part_picture.bmp for a
# look; ImageMagick reads it back: its size, and the outline's colour where the left edge crosses the middle.
find_program(IDENTIFY identify REQUIRED)
add_test(NAME tables_machines_part_picture COMMAND ${IDENTIFY} -format "%m %w %h %[pixel:p{76,200}]"
    ${CMAKE_BINARY_DIR}/tables/machines/part_picture.bmp)
set_tests_properties(tables_machines_part_picture PROPERTIES
    PASS_REGULAR_EXPRESSION "^BMP3? 640 400 (srgb\\(0,0,255\\)|blue)" FIXTURES_REQUIRED machines_golden)

# The part previews and the item parts preview dialog on the test display, by themselves.
add_on_screen_tests(tables_machines tables_machines_tests)
