// How the entities and faces draw into a 3D view, judged by the pixels they leave in a memory DIB section.
// The view's scale is 1 unless a case says otherwise, so model units are pixels.

#include "items/model/tests/ItemTestKit.h"

#include "framework/tests/DrawingTestKit.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/Def3DBox.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"
#include "items/model/View3DSettings.h"

#include <string>

using namespace itemtest;

namespace {

const Colour Green(0, 160, 0);

// A 64 x 64 white surface, a view drawing into it, and the model's current pen pushed.
struct Canvas {
    Surface surface{64, 64};
    View3DSettings view{ViewFront};
    Pen modelPen{Green};

    Canvas()
    {
        view.drawTarget = &surface.dc();
        view.lineColour = Blue;
        view.dimLineColour = Red;
        view.annotate = 1;
        surface.dc().pushPen(&modelPen);
    }
    ~Canvas() { surface.dc().popPen(); }
    bool blank() { return surface.firstInkRow() == -1; }
};

TEST(Def3DDrawing, LinesByStyleViewAndItem)
{
    struct Case {
        int ductItem, picture, style, viewCode, viewMask, drawLines;
        const Colour* ink;   // null: nothing drawn
    } cases[] = {
        {0, 0, StyleModelLine, ViewFront, 1, 1, &Green},
        {0, 0, StyleModelLine, ViewFront, 2, 1, nullptr},
        {0, 0, StyleModelLine, ViewFront, 1, 0, nullptr},
        {0, 1, StyleModelLine, ViewFront, 1, 1, &Green},
        {0, 0, StyleAnnotationLine, ViewFree, 0, 0, &Green},
        {0, 1, StyleAnnotationLine, ViewFree, 0, 1, nullptr},
        {0, 0, 0x8, ViewFront, 1, 1, nullptr},
        {0, 1, 0x8, ViewFront, 1, 1, nullptr},
        // A duct item shows its shape by faces: only dimension and annotation lines, in the dimension colour.
        {1, 0, StyleModelLine, ViewFront, 1, 1, nullptr},
        {1, 1, 0x8, ViewFront, 0, 0, &Red},
        {1, 0, 0x20, ViewFree, 0, 0, &Red},
        {1, 0, StyleAnnotationLine, ViewFree, 0, 0, &Red},
        {1, 0, StyleAnnotationLine, ViewSide, 1, 1, nullptr},
        {1, 1, StyleAnnotationLine, ViewFree, 0, 1, nullptr},
    };
    for (const Case& k : cases) {
        Canvas canvas;
        canvas.view.itemDrawFlag = k.ductItem;
        canvas.view.pictureMode = k.picture;
        canvas.view.viewCode = k.viewCode;
        canvas.view.drawLines = k.drawLines;
        Def3DLine line(Point3D(5, 10, 0), Point3D(50, 10, 7), k.viewMask, k.style);
        line.draw(&canvas.view);
        const std::string what = "duct " + std::to_string(k.ductItem) + " picture " + std::to_string(k.picture) +
                                 " style " + std::to_string(k.style) + " view " + std::to_string(k.viewCode);
        if (!k.ink) {
            EXPECT_TRUE(canvas.blank()) << what;
            continue;
        }
        EXPECT_TRUE(canvas.surface.is(20, 10, *k.ink)) << what;
        EXPECT_TRUE(canvas.surface.is(50, 10, *k.ink)) << what << ": the end pixel";
        EXPECT_EQ(canvas.surface.firstInkRow(), 10) << what;
        EXPECT_EQ(canvas.surface.lastInkRow(), 10) << what;
        EXPECT_EQ(canvas.surface.dc().currentPen(), &canvas.modelPen) << what << ": the pen is given back";
    }
}

TEST(Def3DDrawing, ConnectorMarksOnlyAtTheirEnds)
{
    // The marks are 400 logical units whatever the scale; twenty logical units to the pixel fit them in.
    struct Case { int endIndex; int cross; int arrow; } cases[] = {{3, 1, 2}, {1, 1, 2}, {2, 1, 2}};
    for (const Case& k : cases) {
        Canvas canvas;
        DrawContext& dc = canvas.surface.dc();
        dc.setMapMode(MM_ANISOTROPIC);
        dc.setWindowExtent(IntPoint(1280, 1280));
        dc.setViewportExtent(IntPoint(64, 64));
        canvas.view.scale = 2;
        canvas.view.crossMarkEnd = k.cross;
        canvas.view.arrowMarkEnd = k.arrow;
        // At logical (200, 100): pixel (10, 5).
        Def3DBox box(Point3D(100, 50, 0), 0, k.endIndex, Point3D(), 0, 0);
        box.draw(&canvas.view);
        if (k.endIndex == k.cross) {
            for (int d : {-5, 0, 5}) {
                EXPECT_TRUE(canvas.surface.is(10 + d, 5 + d, Red)) << d;
                EXPECT_TRUE(canvas.surface.is(10 - d, 5 + d, Red)) << d;
            }
            EXPECT_FALSE(canvas.surface.is(10, 12, Red));
        } else if (k.endIndex == k.arrow) {
            // The triangle (10, 15), (30, 35), (10, 55), filled.
            EXPECT_TRUE(canvas.surface.is(15, 35, Red));
            EXPECT_TRUE(canvas.surface.is(11, 50, Red));
            EXPECT_FALSE(canvas.surface.is(25, 20, Red));
            EXPECT_FALSE(canvas.surface.rowHasInk(10));
        } else {
            EXPECT_TRUE(canvas.blank());
        }
    }
}

// The columns that hold ink: [first, last], or (-1, -1).
std::pair<int, int> InkColumns(Surface& s)
{
    int first = -1, last = -1;
    for (int x = 0; x < s.width; ++x)
        for (int y = 0; y < s.height; ++y)
            if (!s.is(x, y, White)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

class AnnotationDrawing : public ItemTest {};

TEST_F(AnnotationDrawing, TextStandsByItsAlignmentAndOffsets)
{
    struct Case { int align, dx, picture, annotate, viewCode; bool shown; } cases[] = {
        {AlignCentred, 0, 0, 1, ViewFront, true}, {AlignStartsAtAnchor, 0, 0, 1, ViewFront, true},
        {AlignEndsAtAnchor, 0, 0, 1, ViewFree, true}, {AlignStartsAtAnchor, 1, 0, 1, ViewFront, true},
        {AlignCentred, 0, 1, 1, ViewFront, false}, {AlignCentred, 0, 0, 0, ViewFront, false},
        {AlignCentred, 0, 0, 1, ViewSide, false}};
    for (const Case& k : cases) {
        Canvas canvas;
        canvas.view.pictureMode = k.picture;
        canvas.view.annotate = k.annotate;
        canvas.view.viewCode = k.viewCode;
        Def3DAnnotation text(Point3D(32, 20, 0), String("WH"), ViewFront, k.dx, 0, -1, AnnotationText, k.align, "");
        text.draw(&canvas.view);
        if (!k.shown) {
            EXPECT_TRUE(canvas.blank()) << k.picture << k.annotate << k.viewCode;
            continue;
        }
        const IntPoint size = canvas.surface.dc().textExtent("WH");
        const int letter = canvas.surface.dc().textExtent("A").x;
        int left = k.align == AlignCentred ? 32 - size.x / 2 : k.align == AlignStartsAtAnchor ? 32 : 32 - size.x;
        left += k.dx * letter;
        const auto [first, last] = InkColumns(canvas.surface);
        ASSERT_GE(first, 0) << k.align;
        EXPECT_GE(first, left) << k.align << " " << k.dx;
        EXPECT_LE(last, left + size.x) << k.align << " " << k.dx;
        EXPECT_GE(canvas.surface.firstInkRow(), 20 + size.y / 2);
    }
}

// Labels at one anchor do not pile into one word: the second goes a line off, the third a line the other
// way, and a fourth, with no free line left, is not drawn.
TEST_F(AnnotationDrawing, LabelsThatWouldMeetAreMovedApartOrLeftOut)
{
    Canvas canvas;
    const int line = canvas.surface.dc().textExtent("A=8").y;
    int rows[4] = {};
    for (int& row : rows) {
        Def3DAnnotation text(Point3D(10, 30, 0), String("A=8"), ViewFront, 0, 0, -1, AnnotationText,
                             AlignStartsAtAnchor, "");
        text.draw(&canvas.view);
        row = static_cast<int>(canvas.view.drawnLabels.size());
    }
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[1], 2);
    EXPECT_EQ(rows[2], 3);
    EXPECT_EQ(rows[3], 3) << "the fourth label found no free line and is left out";
    // Three lines of ink, one above the other.
    EXPECT_GE(canvas.surface.lastInkRow() - canvas.surface.firstInkRow(), 2 * line);
}

TEST(Def3DDrawing, CurvesAsTrueArcsInFixedViewsAndAsSegmentsElsewhere)
{
    {
        // A fixed view draws the flat description: the quarter's end pixel and its arc.
        Canvas canvas;
        Def3DArc arc(Point3D(32, 32, 0), 20, 0, 90, ViewFront, 4, 0, 1, SpacingEqualAngles);
        arc.draw(&canvas.view);
        EXPECT_TRUE(canvas.surface.is(32, 52, Green));
        EXPECT_FALSE(canvas.blank());
    }
    {
        // Turned a quarter about x the box is a line: the straight segment between the ends.
        Canvas canvas;
        Def3DArc arc(Point3D(32, 32, 0), 20, 0, 90, ViewFront, 4, 0, 1, SpacingEqualAngles);
        arc.rotateAbout(Point3D(32, 32, 0), 90, 0, 0);
        arc.draw(&canvas.view);
        EXPECT_EQ(canvas.surface.firstInkRow(), 32);
        EXPECT_EQ(canvas.surface.lastInkRow(), 32);
        EXPECT_EQ(InkColumns(canvas.surface), std::make_pair(32, 52));
    }
    {
        // The free view draws the segments, as lines: a chord of the quarter, not the arc, and only for an
        // annotation curve (the faces show the shape there).
        Canvas canvas;
        canvas.view.viewCode = ViewFree;
        Def3DArc modelCurve(Point3D(32, 32, 0), 20, 0, 90, ViewFront, 1, 0, StyleModelLine, SpacingEqualAngles);
        modelCurve.draw(&canvas.view);
        EXPECT_TRUE(canvas.blank());
        Def3DArc leader(Point3D(32, 32, 0), 20, 0, 90, ViewFront, 1, 0, StyleAnnotationLine, SpacingEqualAngles);
        leader.draw(&canvas.view);
        EXPECT_TRUE(canvas.surface.is(42, 42, Green));
        EXPECT_FALSE(canvas.surface.is(46, 46, Green));
    }
    {
        // A duct item's curves are its faces' business unless they are dimension curves.
        Canvas canvas;
        canvas.view.itemDrawFlag = 1;
        Def3DArc arc(Point3D(32, 32, 0), 20, 0, 90, ViewFront, 4, 0, 1, SpacingEqualAngles);
        arc.draw(&canvas.view);
        EXPECT_TRUE(canvas.blank());
        Def3DArc dimension(Point3D(32, 32, 0), 20, 0, 90, ViewFront, 4, 0, 0x10, SpacingEqualAngles);
        dimension.draw(&canvas.view);
        EXPECT_TRUE(canvas.surface.is(52, 32, Red));
    }
}

TEST(Def3DDrawing, FaceEdgesByViewAndItem)
{
    // Edge bits 1 and 2 for the filled free view, 4 and 8 otherwise.
    const Def3DFace face(Point3D(10, 10, 0), Point3D(50, 10, 0), Point3D(50, 50, 0), Point3D(10, 50, 0), 1 | 2, 4 | 8, 0, 0,
                         0);
    struct Case { int ductItem, picture, viewCode, drawFaces; int edges; } cases[] = {
        {0, 0, ViewFront, 0, 0},
        {1, 0, ViewFront, 0, 4 | 8},
        {1, 0, ViewFront, 1, 4 | 8},
        {1, 1, ViewFront, 0, 0},
        {0, 0, ViewFree, 0, 4 | 8},
        {0, 0, ViewFree, 1, 1 | 2},
        {1, 1, ViewFree, 1, 1 | 2},
    };
    const int midpoints[4][2] = {{30, 10}, {50, 30}, {30, 50}, {10, 30}};
    for (const Case& k : cases) {
        Canvas canvas;
        Brush faceBrush(Colour(128, 255, 255));
        canvas.surface.dc().pushBrush(&faceBrush);
        canvas.view.itemDrawFlag = k.ductItem;
        canvas.view.pictureMode = k.picture;
        canvas.view.viewCode = k.viewCode;
        canvas.view.drawFaces = k.drawFaces;
        Def3DFace copy(face.corners[0], face.corners[1], face.corners[2], face.corners[3], face.edgeMask,
                       face.outlineMask, 0, 0, 0);
        copy.draw(&canvas.view);
        const std::string what = "duct " + std::to_string(k.ductItem) + " picture " + std::to_string(k.picture) +
                                 " view " + std::to_string(k.viewCode) + " faces " + std::to_string(k.drawFaces);
        for (int edge = 0; edge < 4; ++edge)
            EXPECT_EQ(canvas.surface.is(midpoints[edge][0], midpoints[edge][1], Blue), (k.edges & (1 << edge)) != 0)
                << what << " edge " << (1 << edge);
        EXPECT_EQ(canvas.surface.is(30, 30, Colour(128, 255, 255)), k.drawFaces != 0) << what;
        EXPECT_EQ(canvas.surface.dc().currentPen(), &canvas.modelPen) << what;
        canvas.surface.dc().popBrush();
    }
}

} // namespace
