# The saddle heights the item model tests write are checked against a ray-cylinder intersection computed
# with numpy, and the face they write as DXF is read back by ezdxf: both libraries we did not write.
add_test(NAME items_model_numpy_saddles
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_saddles.py
            ${CMAKE_BINARY_DIR}/items/model/round_saddles.txt)
add_test(NAME items_model_ezdxf_face
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_model_dxf.py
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
# The outlines the drawing routine tests build, measured by shapely.
add_test(NAME items_model_shapely_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_drawn_outlines.py
            ${CMAKE_BINARY_DIR}/items/model/drawn_outlines.txt)
set_tests_properties(items_model_shapely_outlines PROPERTIES FIXTURES_REQUIRED items_model_outputs)

# The model drawings (a box, an empty model) that the model tests save as DXF faces, read by ezdxf.
add_test(NAME items_model_ezdxf_models
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_model_dxf.py
            ${CMAKE_BINARY_DIR}/items/model/model_dxf_expected.txt)
set_tests_properties(items_model_ezdxf_models PROPERTIES FIXTURES_REQUIRED items_model_outputs)

# The showcase window on the test display, by itself.
add_on_screen_tests(items_model items_model_tests)
set_tests_properties(items_model_on_screen PROPERTIES FIXTURES_SETUP items_model_pictures)

# The showcase of models in every view and drawing mode, painted twice from fresh copies: the two pictures
# must not differ by a single pixel (ImageMagick counts them).
find_program(COMPARE compare REQUIRED)
add_test(NAME items_model_redraw_compare
    COMMAND ${COMPARE} -metric AE ${CMAKE_BINARY_DIR}/items/model/model_views_first.bmp
            ${CMAKE_BINARY_DIR}/items/model/model_views_redraw.bmp null:)
set_tests_properties(items_model_redraw_compare PROPERTIES
    FIXTURES_REQUIRED items_model_pictures PASS_REGULAR_EXPRESSION "^0[\r\n ]*$")
# The same picture is not blank: the face colour in the middle of the box's front view, the white of its
# pane around it.
find_program(IDENTIFY identify REQUIRED)
add_test(NAME items_model_views_identify
    COMMAND ${IDENTIFY} -format "%[pixel:p{110,270}] %[pixel:p{20,200}]"
            ${CMAKE_BINARY_DIR}/items/model/model_views_first.bmp)
set_tests_properties(items_model_views_identify PROPERTIES
    FIXTURES_REQUIRED items_model_pictures PASS_REGULAR_EXPRESSION "^srgb\\(0,128,255\\) srgb\\(255,255,255\\)")

# The rectangular bend built of lofts, swept faces and extensions, read back by ezdxf face by face.
add_test(NAME items_model_ezdxf_bend
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/items/model/tests/check_model_dxf.py
            ${CMAKE_BINARY_DIR}/items/model/bend_dxf_expected.txt)
set_tests_properties(items_model_ezdxf_bend PROPERTIES FIXTURES_REQUIRED items_model_outputs)
