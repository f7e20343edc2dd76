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
# The model drawings (a box, an empty model) that the model tests save as DXF faces, read by ezdxf.
add_test(NAME items_model_ezdxf_models
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_model_dxf.py
            ${CMAKE_BINARY_DIR}/items/model/model_dxf_expected.txt)
set_tests_properties(items_model_ezdxf_models PROPERTIES FIXTURES_REQUIRED items_model_outputs)
