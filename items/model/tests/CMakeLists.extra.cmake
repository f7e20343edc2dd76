# The saddle heights the item model tests write are checked against a ray-cylinder intersection computed
# with numpy, and the face they write as DXF is read back by ezdxf: both libraries we did not write.
add_test(NAME items_model_numpy_saddles
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_saddles.py
            ${CMAKE_BINARY_DIR}/items/model/round_saddles.txt)
add_test(NAME items_model_ezdxf_face
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_face_dxf.py
            ${CMAKE_BINARY_DIR}/items/model/face_expected.txt)
set_property(TEST items_model APPEND PROPERTY FIXTURES_SETUP items_model_outputs)
set_tests_properties(items_model_numpy_saddles items_model_ezdxf_face PROPERTIES FIXTURES_REQUIRED items_model_outputs)
# The cross-section and developed outlines are checked with shapely for closure, orientation and area.
add_test(NAME items_model_shapely_sections
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_outlines.py sections
            ${CMAKE_BINARY_DIR}/items/model/cross_sections.txt)
add_test(NAME items_model_shapely_developments
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_outlines.py developments
            ${CMAKE_BINARY_DIR}/items/model/developments.txt)
set_tests_properties(items_model_shapely_sections items_model_shapely_developments
    PROPERTIES FIXTURES_REQUIRED items_model_outputs)
