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
add_test(NAME geometry_shapely_output_order
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_containment_order.py
        ${CMAKE_BINARY_DIR}/geometry/output_orders_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/output_orders_imperial.txt)
set_tests_properties(geometry_shapely_containment_order geometry_shapely_remnant_outlines geometry_shapely_output_order
    PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The spline element's curve at random parameters of random rational splines, against ezdxf's B-spline.
add_test(NAME geometry_ezdxf_splines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_splines.py
        ${CMAKE_BINARY_DIR}/geometry/splines_metric.txt ${CMAKE_BINARY_DIR}/geometry/splines_imperial.txt)
set_tests_properties(geometry_ezdxf_splines PROPERTIES FIXTURES_REQUIRED geometry_contours)


# The profile splits of straight, arc and lead outlines and of random polygons against shapely's split, and
# the island unions of random sets of rectangles and circles against shapely's unary_union.
add_test(NAME geometry_shapely_profile_splits
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_profile_splits.py
        ${CMAKE_BINARY_DIR}/geometry/profile_splits_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/profile_splits_imperial.txt)
add_test(NAME geometry_shapely_island_unions
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_island_unions.py
        ${CMAKE_BINARY_DIR}/geometry/island_unions_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/island_unions_imperial.txt)
# Parts trimmed to a box edge by edge against shapely's intersection.
add_test(NAME geometry_shapely_box_trims
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_box_trims.py
        ${CMAKE_BINARY_DIR}/geometry/box_trims_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/box_trims_imperial.txt)
set_tests_properties(geometry_shapely_profile_splits geometry_shapely_island_unions geometry_shapely_box_trims
    PROPERTIES FIXTURES_REQUIRED geometry_contours)

# Leads, overcuts and corner loops of a part with a hole, led every way in both units, judged by shapely:
# the hole's leads inside the hole, the outline's outside the part, none meeting the contour but at its ends.
add_test(NAME geometry_shapely_lead_shapes
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_lead_shapes.py
        ${CMAKE_BINARY_DIR}/geometry/lead_shapes_metric.txt ${CMAKE_BINARY_DIR}/geometry/lead_shapes_imperial.txt)
set_tests_properties(geometry_shapely_lead_shapes PROPERTIES FIXTURES_REQUIRED geometry_contours)

# Raised seams, notch profiles, corner elements, reliefs and kerf-compensated contours, each against the
# polygon worked out by hand (shapely: valid, area, Hausdorff distance) and read back from its DXF (ezdxf).
add_test(NAME geometry_shapely_contour_work
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_contour_work.py
        ${CMAKE_BINARY_DIR}/geometry/contour_work/cases_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/contour_work/cases_imperial.txt)
set_tests_properties(geometry_shapely_contour_work PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The part checker's drawings: the input polygonized by shapely against the closed contours the checker made
# (count, areas, kinds by nesting), and every result's DXF drawing audited by ezdxf.
add_test(NAME geometry_checker_drawings
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_part_checker.py
        ${CMAKE_BINARY_DIR}/geometry/checker/drawings_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/checker/drawings_imperial.txt)
set_tests_properties(geometry_checker_drawings PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The shipped scribe font's strokes of a label, written as R12 by the DXF writer, read back by ezdxf.
add_test(NAME geometry_ezdxf_scribe_font
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_scribe_dxf.py
        ${CMAKE_BINARY_DIR}/geometry/scribe_text.dxf 34)
set_property(TEST geometry APPEND PROPERTY FIXTURES_SETUP geometry_scribe_dxf)
set_tests_properties(geometry_ezdxf_scribe_font PROPERTIES FIXTURES_REQUIRED geometry_scribe_dxf)
# The islands that part dimensions moved to give a new value keep their shape and move by the change, to
# shapely.
add_test(NAME geometry_shapely_dimension_moves
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_dimension_moves.py
        ${CMAKE_BINARY_DIR}/geometry/dimension_moves_metric.txt
        ${CMAKE_BINARY_DIR}/geometry/dimension_moves_imperial.txt)
set_tests_properties(geometry_shapely_dimension_moves PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The chains the chain offset moved, against shapely's offset curve and buffer.
add_test(NAME geometry_shapely_chain_offsets
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_chain_offsets.py
        ${CMAKE_BINARY_DIR}/geometry/chain_offsets_metric.txt ${CMAKE_BINARY_DIR}/geometry/chain_offsets_imperial.txt)
set_tests_properties(geometry_shapely_chain_offsets PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The editor's shapes and their appearance: the geometry tests write them, a fresh process reads them and
# writes them again, and cmp finds the two byte for byte alike.
add_gtest_program(geometry_shapes_reread geometry_tests --gtest_filter=EditorShapeTest.StoredBlocksWrittenAndRewritten)
set_tests_properties(geometry_shapes_reread PROPERTIES ENVIRONMENT SHAPES_REREAD=1)
set_property(TEST geometry APPEND PROPERTY FIXTURES_SETUP geometry_shapes_golden)
set_tests_properties(geometry_shapes_reread PROPERTIES FIXTURES_REQUIRED geometry_shapes_golden
    FIXTURES_SETUP geometry_shapes_rewritten)
add_test(NAME geometry_shapes_golden_cmp
    COMMAND /bin/sh ${CMAKE_SOURCE_DIR}/tables/materials/tests/cmp_golden.sh ${CMAKE_BINARY_DIR}/geometry/shapes 7)
set_tests_properties(geometry_shapes_golden_cmp PROPERTIES FIXTURES_REQUIRED geometry_shapes_rewritten)

# The common-line parts the geometry tests build, judged against the rectangles they came from by shapely.
add_test(NAME geometry_shapely_common_lines
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_common_lines.py
        ${CMAKE_BINARY_DIR}/geometry/common_lines.txt ${CMAKE_BINARY_DIR}/geometry/common_line_layouts.txt)
set_tests_properties(geometry_shapely_common_lines PROPERTIES FIXTURES_REQUIRED geometry_contours)

# The leads the lead tool's island operations place, judged by shapely: off the material on both sides.
add_test(NAME geometry_shapely_leads
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/geometry/tests/check_leads.py ${CMAKE_BINARY_DIR}/geometry/island_leads.txt)
set_property(TEST geometry APPEND PROPERTY FIXTURES_SETUP geometry_leads)
set_tests_properties(geometry_shapely_leads PROPERTIES FIXTURES_REQUIRED geometry_leads)
