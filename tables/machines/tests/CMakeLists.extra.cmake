# The stored files that the machine tests build by hand are read and written back by the tables; cmp, a tool we
# did not write, compares each hand-made file with its rewrite byte for byte.
find_program(CMP cmp REQUIRED)
set(MACHINE_GOLDEN ${CMAKE_BINARY_DIR}/tables/machines/golden)
foreach(kind machine empty-tool-table tool-table definition groups decoiler)
    add_test(NAME tables_machines_cmp_${kind} COMMAND ${CMP} ${MACHINE_GOLDEN}/${kind}.golden ${MACHINE_GOLDEN}/${kind}.rewritten)
    set_tests_properties(tables_machines_cmp_${kind} PROPERTIES FIXTURES_REQUIRED machines_golden)
endforeach()
set_property(TEST tables_machines APPEND PROPERTY FIXTURES_SETUP machines_golden)
