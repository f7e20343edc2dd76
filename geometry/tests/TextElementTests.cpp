// Text elements: their answers as path elements, placement by alignment and line, the length against the
// installed Arial's own proportions, their records inside a part, and their drawing.

#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/TextElement.h"
#include "geometry/tests/GeometryTestSupport.h"
#include "geometry/tests/IslandTestKit.h"
#include "geometry/tests/ViewTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

class TextElementTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterIslandTypes(); }
};

TEST_F(TextElementTest, AnswersAsAPathElement)
{
    TextElement t("AB-12", 10, 20, 5, 0, 0, 1);
    // Across the baseline of a text turned by 30 degrees: through both long sides of its box.
    TextElement turned("AB-12", 10, 20, 5, 0, 30, 1);
    LineElement crossing(10 + 50 * cosd(120), 20 + 50 * sind(120), 10 - 50 * cosd(120), 20 - 50 * sind(120));
    LineElement missing(0, 200, 100, 200);
    Point3 a, b;
    EXPECT_EQ(t.typeId(), 618);
    EXPECT_EQ(t.kind, KindConnector);
    EXPECT_FALSE(t.isDegenerate());
    EXPECT_STREQ(t.connectorText(), "AB-12");
    EXPECT_TRUE(t.trimStart(Point3(1, 1)));
    EXPECT_TRUE(t.trimEnd(Point3(1, 1)));
    EXPECT_EQ(t.startAngle(), 0);
    EXPECT_EQ(t.endAngle(), 0);
    EXPECT_EQ(t.areaTerm(), 0);
    EXPECT_EQ(t.normalAngle(Point3()), 0);
    EXPECT_FALSE(t.touchesCoordinate(10, 0));
    EXPECT_FALSE(t.containsPoint(Point3(10, 20)));
    EXPECT_EQ(t.sideOfPoint(Point3(10, 30)), 0);
    EXPECT_EQ(t.coordinateAt(Point3(10, 0), RayUp), NoValue);
    EXPECT_FALSE(t.isCircular());
    EXPECT_POINT(t.closestPoint(Point3(500, 500)), t.startPoint().x, t.startPoint().y);
    EXPECT_EQ(turned.intersect(crossing, &a, &b, 1), 2);
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 5, 1e-9);
    EXPECT_EQ(t.intersect(missing, &a, &b, 1), 0);
    // A copy keeps every field, the fixed length included; an offset copy is a copy.
    t.lengthOverride = 3;
    std::unique_ptr<PathElement> copy(t.clone()), offset(t.offsetCopy(4));
    auto& c = static_cast<TextElement&>(*copy);
    EXPECT_STREQ(c.text.c_str(), "AB-12");
    EXPECT_EQ(c.lengthOverride, 3);
    EXPECT_EQ(c.height, 5);
    EXPECT_POINT(offset->startPoint(), t.startPoint().x, t.startPoint().y);
    // A fixed length is ten unit tolerances.
    EXPECT_DOUBLE_EQ(t.length(), 10 * UnitTolerance());
}

TEST_F(TextElementTest, StartAndEndByAlignmentAndAngle)
{
    const double l = TextElement("LABEL", 0, 0, 10, 0, 0, 1).length();
    ASSERT_GT(l, 10);
    struct Case {
        int alignment;
        double angle;
        double sx, sy, ex, ey;
    } cases[] = {
        {-1, 0, 100, 50, 100 + l, 50},
        {1, 0, 100 - l, 50, 100, 50},
        {0, 0, 100 - l / 2, 50, 100 + l / 2, 50},
        {7, 0, 100 - l / 2, 50, 100 + l / 2, 50},
        {-1, 90, 100, 50, 100, 50 + l},
        {1, 90, 100, 50 - l, 100, 50},
        {0, 180, 100 + l / 2, 50, 100 - l / 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << " at " << c.angle);
        TextElement t("LABEL", 100, 50, 10, c.alignment, c.angle, 1);
        EXPECT_POINT(t.startPoint(), c.sx, c.sy);
        EXPECT_POINT(t.endPoint(), c.ex, c.ey);
        EXPECT_POINT(t.midPoint(), (c.sx + c.ex) / 2, (c.sy + c.ey) / 2);
    }
    // Without text everything is the anchor.
    TextElement empty("", 3, 4, 10, 0, 0, 1);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_POINT(empty.startPoint(), 3, 4);
    EXPECT_POINT(empty.endPoint(), 3, 4);
}

TEST_F(TextElementTest, LengthIsLinearInHeightAndWidthFactor)
{
    const double unit = TextElement::relativeWidth("W1-X");
    ASSERT_GT(unit, 0.5);
    EXPECT_DOUBLE_EQ(TextElement("W1-X", 0, 0, 1, 0, 0, 1).length(), unit);
    EXPECT_DOUBLE_EQ(TextElement("W1-X", 0, 0, 12.5, 0, 0, 1).length(), 12.5 * unit);
    EXPECT_DOUBLE_EQ(TextElement("W1-X", 0, 0, 12.5, 0, 0, 0.6).length(), 12.5 * 0.6 * unit);
    // Longer texts are longer: the measure is the text's, not a count of characters.
    EXPECT_GT(TextElement::relativeWidth("WWWW"), TextElement::relativeWidth("iiii"));
}

TEST_F(TextElementTest, MovesTurnsAndMirrors)
{
    TextElement t("ROT", 10, 20, 4, -1, 0, 1);
    t.computeExtent();
    Extent before = t.extent;
    t.move(Point3(5, -5));
    EXPECT_EQ(t.extentValid, 1);
    EXPECT_DOUBLE_EQ(t.extent.minX(), before.minX() + 5);
    EXPECT_POINT(t.startPoint(), 15, 15);

    t.rotate(Point3(15, 15), 90);
    EXPECT_POINT(Point3(t.x, t.y), 15, 15);
    EXPECT_EQ(t.angle, 90);
    EXPECT_EQ(t.extentValid, 0);
    t.computeExtent();
    EXPECT_NEAR(t.extent.width(), 4, 1e-9);
    EXPECT_NEAR(t.extent.height(), t.length(), 1e-9);

    // Mirroring moves the anchor; the text still reads the same way.
    TextElement m("MIR", 10, 20, 4, -1, 30, 1);
    m.mirrorX(50);
    EXPECT_EQ(m.x, 90);
    EXPECT_EQ(m.y, 20);
    EXPECT_EQ(m.angle, 30);
    EXPECT_EQ(m.alignment, -1);

    // Setting the start or end point moves the whole text.
    TextElement s("SET", 0, 0, 4, 1, 0, 1);
    s.setEndPoint(Point3(7, 8));
    EXPECT_POINT(Point3(s.x, s.y), 7, 8);
    s.setStartPoint(Point3(0, 0));
    EXPECT_POINT(s.startPoint(), 0, 0);
}

TEST_F(TextElementTest, LinesOfABlockAndTheScribePlacement)
{
    struct Case {
        int index, count;
        double angle;
        double dx, dy;
    } cases[] = {
        {0, 1, 0, 0, 0},
        {0, 2, 0, 0, 6},
        {1, 2, 0, 0, -6},
        {0, 3, 0, 0, 12},
        {2, 3, 0, 0, -12},
        {0, 2, 90, -6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        TextElement t("L", 100, 100, 10, 0, c.angle, 1);
        t.shiftToLine(c.index, c.count);
        EXPECT_POINT(Point3(t.x, t.y), 100 + c.dx, 100 + c.dy);
    }
    TextElement t("S", 30, 40, 12, 0, 45, 0.5);
    ElementTransform p = t.scribePlacement();
    EXPECT_DOUBLE_EQ(p.scaleX, 0.06);
    EXPECT_DOUBLE_EQ(p.scaleY, 0.12);
    EXPECT_EQ(p.angle, 45);
    EXPECT_EQ(p.targetX, 30);
    EXPECT_EQ(p.targetY, 40);
}

// A part with a text among its lines writes, reads and writes again byte for byte.
TEST_F(TextElementTest, RoundTripsInsideAPart)
{
    RecordFolder folder;
    auto* island = new Island();
    auto* path = new IslandPath("MT");
    path->elements.insertAt(new LineElement(0, 0, 100, 0), -1);
    auto* text = new TextElement("DUCT 12", 50, 25, 8, 0, 15, 0.9);
    text->setFlag(0x100);
    text->lengthOverride = 2;   // not stored
    path->elements.insertAt(text, -1);
    island->appendPath(path);
    std::unique_ptr<Part> part = PartOf({island});
    ASSERT_TRUE(WriteRecord(folder.path("a.prt"), part.get()));
    int error = -1;
    std::unique_ptr<Part> back(ReadRecord<Part>(folder.path("a.prt"), error));
    ASSERT_TRUE(back);
    EXPECT_EQ(error, 0);
    auto* read = dynamic_cast<TextElement*>(back->island(0)->path(0)->elements.at(1));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->text.c_str(), "DUCT 12");
    EXPECT_EQ(read->angle, 15);
    EXPECT_EQ(read->widthFactor, 0.9);
    EXPECT_EQ(read->lengthOverride, -1);
    EXPECT_TRUE(read->hasFlag(0x100));
    ASSERT_TRUE(WriteRecord(folder.path("b.prt"), back.get()));
    EXPECT_EQ(FileBytes(folder.path("a.prt")), FileBytes(folder.path("b.prt")));
}

class TextDrawingTest : public ::testing::Test {
protected:
    TextDrawingTest() { MapUnitsToPixels(view, canvas, 20, 100); }
    Canvas canvas{400, 160};
    ViewTransform view;
};

TEST_F(TextDrawingTest, DrawsAboveItsStartAndNothingWhenTooSmall)
{
    TextElement t("NEST 42", 0, 0, 40, -1, 0, 1);
    t.draw(view, nullptr, nullptr);
    EXPECT_GT(CountColour(canvas, Black), 100);
    // The letters stand on the baseline (pixel row 100) and reach up to about the height.
    EXPECT_GE(canvas.firstInkRow(), 100 - 40 * 1.4);
    EXPECT_LE(canvas.lastInkRow(), 100 + 40 * 0.3);
    // Left for a look: the picture as a plain pixmap.
    if (FILE* f = std::fopen("text_element.ppm", "wb")) {
        std::fprintf(f, "P6 %d %d 255\n", canvas.width, canvas.height);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                Colour c = canvas.at(x, y);
                unsigned char rgb[3] = {(unsigned char)c.red(), (unsigned char)c.green(), (unsigned char)c.blue()};
                std::fwrite(rgb, 1, 3, f);
            }
        std::fclose(f);
    }

    // So small that the font's height truncates to 0: nothing at all.
    canvas.fill(White);
    TextElement tiny("NEST 42", 0, 0, 0.5, -1, 0, 1);
    tiny.draw(view, nullptr, nullptr);
    EXPECT_EQ(CountColour(canvas, Black), 0);

    // Its screen outline is the box: five points, back at the start.
    IntPointArray points;
    EXPECT_EQ(t.appendScreenPoints(view, points, nullptr), 1);
    EXPECT_EQ(points.count(), 5);
    Extent awayBox = Extent::fromBounds(1000, 1000, 1100, 1100);
    IntPointArray none;
    EXPECT_EQ(t.appendScreenPoints(view, none, &awayBox), 0);
    EXPECT_EQ(none.count(), 0);
}

} // namespace
