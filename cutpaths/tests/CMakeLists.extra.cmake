# The cutting orders the sequencing tests write are checked with shapely, a library we did not write.
add_test(NAME cutpaths_shapely_order
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cutpaths/tests/check_cut_order.py
            ${CMAKE_BINARY_DIR}/cutpaths/cut_order.txt)
set_property(TEST cutpaths APPEND PROPERTY FIXTURES_SETUP cutpaths_outputs)
set_tests_properties(cutpaths_shapely_order PROPERTIES FIXTURES_REQUIRED cutpaths_outputs)
add_test(NAME cutpaths_ezdxf_chain
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cutpaths/tests/check_chain_dxf.py
            ${CMAKE_BINARY_DIR}/cutpaths/chain.dxf ${CMAKE_BINARY_DIR}/cutpaths/chain_gap.dxf)
set_tests_properties(cutpaths_ezdxf_chain PROPERTIES FIXTURES_REQUIRED cutpaths_outputs)
