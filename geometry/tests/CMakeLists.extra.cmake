# Areas and point-in-contour answers of the island queries, judged by a geometry library we did not write:
# the geometry tests leave the contours and their answers behind, shapely checks them.
set(GEOMETRY_CONTOURS ${CMAKE_BINARY_DIR}/geometry/island_contours.txt)
add_test(NAME geometry_shapely_contours
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_contours.py ${GEOMETRY_CONTOURS})
set_property(TEST geometry APPEND PROPERTY FIXTURES_SETUP geometry_contours)
set_tests_properties(geometry_shapely_contours PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The part drawings the geometry tests write are read back by ezdxf, a DXF library we did not write: a clean
# audit, the layers per path name, and every entity with its coordinates.
add_test(NAME geometry_ezdxf_parts
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_dxf.py ${CMAKE_BINARY_DIR}/geometry/dxf/expected.txt)
set_property(TEST geometry APPEND PROPERTY FIXTURES_SETUP geometry_dxf)
set_tests_properties(geometry_ezdxf_parts PROPERTIES FIXTURES_REQUIRED geometry_dxf)

# The containment order of random nestings and the remnant outlines of two sheets, written by the part
# tests, judged by shapely.
add_test(NAME geometry_shapely_containment_order
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_containment_order.py
        ${CMAKE_BINARY_DIR}/geometry/containment_orders_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/containment_orders_imperial.txt)
add_test(NAME geometry_shapely_remnant_outlines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_remnant_outlines.py
        ${CMAKE_BINARY_DIR}/geometry/remnant_outlines_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/remnant_outlines_imperial.txt)
set_tests_properties(geometry_shapely_containment_order geometry_shapely_remnant_outlines
    PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The spline element's curve at random parameters of random rational splines, against ezdxf's B-spline.
add_test(NAME geometry_ezdxf_splines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_splines.py
        ${CMAKE_BINARY_DIR}/geometry/splines_metric.txt ${CMAKE_BINARY_DIR}/geometry/splines_imperial.txt)
set_tests_properties(geometry_ezdxf_splines PROPERTIES FIXTURES_REQUIRED geometry_contours)
