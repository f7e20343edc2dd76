// The part editor's dimensions and labels: their stored blocks, the outlines they build as the cursor
// moves (coordinates worked out by hand), and the label layout.

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "database/PersistentClasses.h"
#include "geometry/GeometryClasses.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EditorShape.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ScribeFont.h"
#include "geometry/TextElement.h"
#include "geometry/ViewTransform.h"
#include "geometry/tests/IslandTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Loads the font into the database's shared font object once per process, since the count check
// skips later calls. The ASSERT macros return from this helper alone, but as SetUp calls it, a
// fatal failure here also keeps GoogleTest from running the test body.
void UseShippedScribeFont()
{
    RegisterIslandTypes();
    auto* font = static_cast<ScribeFont*>(GetDatabase().member(MemberScribeFont));
    ASSERT_NE(font, nullptr);
    if (font->count() == 0)
        ASSERT_GT(font->load(SOURCE_DIR "/geometry/fonts/SCRIBE.FNT"), 0);
}

// One expected outline piece in the drawing plane. Z is not compared.
struct Seg {
    double x1, y1, x2, y2;
};

// Mirrored pieces run the other way; a drawn outline has no direction.
void ExpectSegment(const PathElement* element, const Seg& s, const char* what)
{
    // A failure here leaves this function but not the caller's loop, so what has to name the piece
    // that went wrong.
    ASSERT_NE(element, nullptr) << what;
    Point3 a = element->startPoint(), b = element->endPoint();
    // The ends are swapped only when the start misses the expected start and the end hits it. If
    // neither end fits, the order is kept and the messages below show the element as it was built.
    if (std::hypot(a.x - s.x1, a.y - s.y1) > 1e-3 && std::hypot(b.x - s.x1, b.y - s.y1) <= 1e-3)
        std::swap(a, b);
    EXPECT_NEAR(a.x, s.x1, 1e-3) << what;
    EXPECT_NEAR(a.y, s.y1, 1e-3) << what;
    EXPECT_NEAR(b.x, s.x2, 1e-3) << what;
    EXPECT_NEAR(b.y, s.y2, 1e-3) << what;
}

// Arrowhead side ends for length 10 at 175 degrees either side: 9.9619 back, 0.8716 across.
constexpr double Back = 9.961947;
// Back and Across are 10 times the cosine and sine of 5 degrees, the angle left between 175
// degrees and a half turn. Both grow in step with the arrow length, so length 20 simply doubles
// them.
constexpr double Across = 0.871557;

// GoogleTest makes a new fixture for each test, so the view starts fresh every time, while the
// font loaded by SetUp is shared through the database.
class EditorShapeTest : public ::testing::Test {
protected:
    void SetUp() override { UseShippedScribeFont(); }
    ViewTransform view;
};

// ------------------------------------------------------------------------------------------------
// Dimension outlines

TEST_F(EditorShapeTest, NarrowLinearDimensionPutsArrowsOutsideAndTextPastTheEnd)
{
    // The box centre is (5, 20), so the cursor at (5, 100) gives an offset of 80 straight up.
    // Being above the box selects the width, 10, as the measured value.
    LinearDimension shape(Point3(0, 0), Point3(10, 40));
    shape.refreshText();
    shape.trackPoint(Point3(5, 100));   // above the box: measures the width
    EXPECT_DOUBLE_EQ(shape.textOffset.angle, 90);
    EXPECT_DOUBLE_EQ(shape.textOffset.length, 80);
    ASSERT_NE(shape.textElement, nullptr);
    EXPECT_STREQ(shape.textElement->text.c_str(), "10.0");
    const double w = shape.textElement->length();
    ASSERT_GT(w, 10) << "the text is wider than the box, so it cannot fit between the arrows";
    EXPECT_GT(shape.paint(view), 10);

    ASSERT_EQ(shape.outline.count(), 10);
    // The outside arrow's base lies at 10 + 9.962 = 19.962, and its tail adds half an arrow more,
    // ending at 24.943. Reflection about x = 5 turns x into 10 - x, so the left base falls at
    // -9.962 and the left tail ends at -14.943.
    const double bx = 10 + Back, tail = 10 + 1.5 * Back;
    // The order of the pieces is part of the expectation, because they are compared index by
    // index. Each extension line stops 20 above its own corner, at 0 + 20 = 20 for the first and
    // 40 + 20 = 60 for the second.
    const Seg expected[] = {
        {10, 100, bx, 100 + Across},           // the arrow at b, turned to point at it from beyond
        {10, 100, bx, 100 - Across},
        {bx, 100 + Across, bx, 100 - Across},
        {tail, 100, bx, 100},                  // its tail
        {0, 100, -Back, 100 + Across},         // mirrored about the middle, x = 5
        {0, 100, -Back, 100 - Across},
        {-Back, 100 + Across, -Back, 100 - Across},
        {10 - tail, 100, -Back, 100},
        {0, 105, 0, 20},                       // extension lines: overshoot 5, gap 20 without appearance
        {10, 105, 10, 60},
    };
    for (int i = 0; i < 10; ++i)
        ExpectSegment(shape.outline.at(i), expected[i], ("outline element " + std::to_string(i)).c_str());
    EXPECT_NEAR(shape.textElement->startPoint().x, tail, 1e-6) << "the text starts where the tail ends";
    EXPECT_NEAR(shape.textElement->startPoint().y, 100, 1e-6);

    // With the text at the right, the left edge of the box is the end of the mirrored tail, 10 -
    // 24.943 = -14.943.
    Extent box = shape.extents(true);
    EXPECT_GT(box.max.x, tail + w / 2) << "the strokes stand past the tail";
    EXPECT_NEAR(box.min.x, 10 - tail, 1e-3);
}

TEST_F(EditorShapeTest, WideLinearDimensionKeepsArrowsInsideWithAGapForTheText)
{
    LinearDimension shape(Point3(0, 0), Point3(200, 40));
    shape.refreshText();
    shape.trackPoint(Point3(100, 100));
    shape.paint(view);
    // The gap is measured from the middle of the line and is half the text width plus 2.5 of
    // clearance on each side. A text 30 wide would leave 100 - 17.5 to 100 + 17.5 free.
    const double w = shape.textElement->length(), gap = w / 2 + 2.5;
    ASSERT_EQ(shape.outline.count(), 10);
    // This arrow points the other way from the one outside a narrow box. The half turn reverses
    // both offsets, so its first side ends below the line and not above it.
    ExpectSegment(shape.outline.at(0), {200, 100, 200 - Back, 100 - Across}, "arrow side");
    ExpectSegment(shape.outline.at(3), {100 + gap, 100, 200 - Back, 100}, "dimension half");
    // Reflection about x = 100 turns x into 200 - x, which brings the right arrow's base at 200 -
    // Back to Back.
    ExpectSegment(shape.outline.at(7), {100 - gap, 100, Back, 100}, "mirrored half");
    ExpectSegment(shape.outline.at(8), {0, 105, 0, 20}, "first extension");
    ExpectSegment(shape.outline.at(9), {200, 105, 200, 60}, "second extension");
    EXPECT_NEAR(shape.textElement->x, 100, 1e-9) << "text that fits stays in the middle";
}

TEST_F(EditorShapeTest, LinearDimensionFollowsTheCursorAroundItsBox)
{
    LinearDimension shape(Point3(0, 0), Point3(200, 40));   // half sizes 100 and 20 about (100, 20)
    shape.refreshText();
    // The steps share one shape and depend on their order. The cursor changes between width and
    // height only when it is beyond one half size and within the other; otherwise the earlier
    // choice stays. For example, (-300, 200) is 400 left and 180 up from the centre, beyond both,
    // so the height chosen before is kept.
    struct Step {
        Point3 cursor;
        double angle, length;
        const char* text;
    } steps[] = {
        {Point3(100, 100), 90, 80, "200.0"},    // above: the width
        {Point3(300, 30), 0, 200, "40.0"},      // from above to the right: the height
        {Point3(150, 25), 0, 50, "40.0"},       // from the right into the box: still the height
        {Point3(-300, 200), 180, 400, "40.0"},  // beyond both half sizes: the side stays
        {Point3(150, -70), 270, 90, "200.0"},   // below
        {Point3(120, 30), 90, 10, "200.0"},     // from below into the box: still the width
    };
    for (const Step& step : steps) {
        shape.trackPoint(step.cursor);
        // Even when the measured direction is kept, the angle follows the cursor's side. The last
        // step goes from 270 to 90 degrees because (120, 30) lies 10 above the centre.
        EXPECT_DOUBLE_EQ(shape.textOffset.angle, step.angle) << step.cursor.x << "," << step.cursor.y;
        EXPECT_DOUBLE_EQ(shape.textOffset.length, step.length) << step.cursor.x << "," << step.cursor.y;
        EXPECT_STREQ(shape.textElement->text.c_str(), step.text);
    }
}

TEST_F(EditorShapeTest, AlignedDimensionFlipsWhenTheCursorCrossesItsPoints)
{
    AlignedDimension shape(Point3(0, 0), Point3(100, 0));
    shape.refreshText();
    shape.trackPoint(Point3(50, 30));
    EXPECT_DOUBLE_EQ(shape.textOffset.angle, 90);
    // The offset length is the straight distance from the middle of the two points, not the height
    // over their line. From (50, 0) to (20, -40) it is the hypotenuse of 30 and 40, which is 50,
    // so the dimension line lands at y = -50.
    shape.trackPoint(Point3(20, -40));
    EXPECT_DOUBLE_EQ(shape.textOffset.angle, 270);
    EXPECT_DOUBLE_EQ(shape.textOffset.length, 50);
    shape.paint(view);
    ASSERT_EQ(shape.outline.count(), 10);
    // Here the extension lines come first in the outline, whereas a linear dimension has them at 8
    // and 9.
    ExpectSegment(shape.outline.at(0), {0, -55, 0, -20}, "first extension, 5 past the line, 20 short");
    ExpectSegment(shape.outline.at(1), {100, -55, 100, -20}, "second extension");
    ExpectSegment(shape.outline.at(2), {100, -50, 100 - Back, -50 - Across}, "arrow at the second point");
    EXPECT_NEAR(shape.textElement->x, 50, 1e-9);
    EXPECT_NEAR(shape.textElement->y, -50, 1e-9);
}

TEST_F(EditorShapeTest, RadialDimensionLeaders)
{
    // The quarter arc runs from 0 to 90 degrees about the origin with radius 50. The cases turn on
    // whether the cursor's direction falls within that range, and, for the full circle, on whether
    // the cursor has a direction at all.
    ArcElement quarter(0, 0, 50, 0, 90, 0);
    CircleElement circle(0, 0, 50, 0, 0);
    struct Case {
        const PathElement* measured;
        Point3 cursor;
        int inside;
        int outlineCount;
        const char* what;
    } cases[] = {
        {&quarter, Point3(-100, -10), 1, 6, "beyond the arc's range: through the centre"},
        {&quarter, Point3(100, 100), 0, 7, "over the arc, outside the circle: shoulder to the arc, centre cross"},
        {&quarter, Point3(20, 10), 0, 7, "over the arc, inside the circle"},
        {&circle, Point3(100, 0), 0, 7, "full circle, outside"},
        {&circle, Point3(10, 0), 0, 7, "full circle, inside"},
        {&circle, Point3(0, 0), 1, 6, "full circle, at the centre"},
    };
    for (const Case& c : cases) {
        // A new shape for each case keeps the inside flag of one cursor position from affecting
        // the next.
        RadialDimension shape(*c.measured);
        shape.refreshText();
        shape.trackPoint(c.cursor);
        EXPECT_EQ(shape.inside, c.inside) << c.what;
        EXPECT_STREQ(shape.textElement->text.c_str(), "R50.0") << c.what;
        shape.paint(view);
        ASSERT_EQ(shape.outline.count(), c.outlineCount) << c.what;
        // The centre cross takes the first two places, with arms of 5, only when the leader does
        // not run through the centre. Otherwise index 0 is the shoulder, as checked after the
        // loop.
        if (!c.inside) {
            ExpectSegment(shape.outline.at(0), {-5, 0, 5, 0}, c.what);
            ExpectSegment(shape.outline.at(1), {0, -5, 0, 5}, c.what);
        }
    }

    // Through the centre: the shoulder, B to the centre, the arrow at the arc's end (0, 50), the leader.
    RadialDimension shape(quarter);
    shape.refreshText();
    shape.trackPoint(Point3(-100, -10));
    shape.paint(view);
    // The text is centred on the cursor, so the shoulder starts half a text width to its right and
    // is 5 long.
    const double half = shape.textElement->length() / 2;
    ExpectSegment(shape.outline.at(0), {-100 + half, -10, -95 + half, -10}, "shoulder");
    ExpectSegment(shape.outline.at(1), {-95 + half, -10, 0, 0}, "to the centre");
    // The leader bends at the centre. The point straight across from the cursor would be at about
    // 5.7 degrees, but the arrow sits at the arc's 90 degree end, pointing up, with its base 9.962
    // below the tip.
    ExpectSegment(shape.outline.at(2), {0, 50, Across, 50 - Back}, "arrow side");
    ExpectSegment(shape.outline.at(5), {0, 0, 0, 50 - Back}, "leader to the arrow's base");
}

TEST_F(EditorShapeTest, AppearanceSizesReplaceTheBuiltInOnes)
{
    ShapeAppearance sizes;
    sizes.overshoot = 3;
    sizes.gap = 7;
    sizes.arrowLength = 20;
    sizes.textHeight = 8;
    AlignedDimension shape(Point3(0, 0), Point3(300, 0));
    // The sizes are set before the text is built, because the text height is one of them.
    shape.setAppearance(sizes);
    shape.refreshText();
    shape.trackPoint(Point3(150, 40));
    EXPECT_DOUBLE_EQ(shape.textElement->height, 8);
    shape.paint(view);
    // The dimension line is at y = 40, so the extension runs from 40 + 3 = 43 down to 7. Without
    // an appearance the same line would run from 45 to 20.
    ExpectSegment(shape.outline.at(0), {0, 43, 0, 7}, "extension with overshoot 3 and gap 7");
    ExpectSegment(shape.outline.at(2), {300, 40, 300 - 2 * Back, 40 - 2 * Across}, "arrow of length 20");
}

TEST_F(EditorShapeTest, AngularDimensionMeasuresItsSweep)
{
    AngularDimension shape(Point3(100, 0), Point3(0, 100), Point3(0, 0), 100);
    EXPECT_DOUBLE_EQ(shape.sweptAngle, 90);
    shape.refreshText();
    shape.trackPoint(Point3(50, 50));
    EXPECT_STREQ(shape.textElement->text.c_str(), "90");
    EXPECT_NEAR(shape.textOffset.angle, 45, 1e-9);
    // Tracking moves the first point along its ray to the cursor's distance from the vertex. The
    // cursor (50, 50) is 70.711 away, so the point goes from x = 100 to x = 70.711.
    EXPECT_NEAR(shape.firstPoint.x, std::hypot(50, 50), 1e-9);
    shape.paint(view);
    ASSERT_GE(shape.outline.count(), 10);
    const double r = std::hypot(50, 50);
    // The extension starts 5 beyond the arc, at 75.711, and stops 20 short of the vertex.
    ExpectSegment(shape.outline.at(0), {r + 5, 0, 20, 0}, "first extension towards the vertex");
}

// ------------------------------------------------------------------------------------------------
// Text and drawing life cycle

TEST_F(EditorShapeTest, TheSameTextTwiceOnlyMovesItsStrokes)
{
    LinearDimension shape(Point3(0, 0), Point3(200, 40));
    shape.refreshText();
    shape.trackPoint(Point3(100, 100));
    Part* strokes = shape.textGeometry;
    ASSERT_NE(strokes, nullptr);
    Extent before;
    strokes->extents(before, MaskSelectableAll);
    // Both cursor positions are above the box, so the text remains 200.0 and stays at the middle
    // of the width. Of the move by (20, 30) only the 30 upwards shows in the strokes.
    shape.trackPoint(Point3(120, 130));
    EXPECT_EQ(shape.textGeometry, strokes) << "unchanged text keeps its strokes";
    Extent after;
    // The strokes were already measured at their old place, so they are invalidated before being
    // measured again.
    strokes->invalidate(false, false, true);
    strokes->extents(after, MaskSelectableAll);
    EXPECT_NEAR(after.min.y - before.min.y, 30, 1e-9);
    EXPECT_NEAR(after.min.x, before.min.x, 1e-9);
    // A result of 2 means that there was nothing to rebuild. A first call that builds the text of
    // an empty label gives 1, as a later test checks.
    EXPECT_EQ(shape.refreshText(), 2) << "the text is built once";
}

TEST_F(EditorShapeTest, ErasedShapesDrawNothing)
{
    LinearDimension shape(Point3(0, 0), Point3(200, 40));
    EXPECT_EQ(shape.paint(view), 0) << "before its text is built";
    shape.refreshText();
    shape.trackPoint(Point3(100, 100));
    EXPECT_GT(shape.paint(view), 0);
    shape.erase();
    EXPECT_EQ(shape.paint(view), 0);
}

TEST_F(EditorShapeTest, ClonesRebuildTheirTextAndOutline)
{
    // The arc is a temporary that is gone after this statement, so the dimension has to take what
    // it needs from it during construction.
    RadialDimension radial(ArcElement(0, 0, 50, 0, 90, 0));
    radial.refreshText();
    radial.trackPoint(Point3(100, 100));
    radial.paint(view);
    std::unique_ptr<EditorShape> copy(static_cast<EditorShape*>(radial.clone()));
    EXPECT_EQ(copy->typeId(), RadialDimension::TypeId);
    // The clone keeps the text element but starts without strokes or outline. No cursor is tracked
    // on it below, so the matching outline count also shows that the pointer position came along.
    EXPECT_EQ(copy->textGeometry, nullptr);
    EXPECT_EQ(copy->outline.count(), 0);
    ASSERT_NE(copy->textElement, nullptr);
    copy->refreshText();
    copy->paint(view);
    EXPECT_EQ(copy->outline.count(), radial.outline.count());
    EXPECT_EQ(static_cast<RadialDimension*>(copy.get())->inside, 0);
}

// ------------------------------------------------------------------------------------------------
// Labels

std::string Joined(const TextLabel& label)
{
    // Lines are joined with nothing between them, which gives back the text only where a word was
    // broken inside. Labels wrapped at spaces need the space put back.
    std::string all;
    for (const String& line : label.lines())
        all += line.c_str();
    return all;
}

TEST_F(EditorShapeTest, LabelsWrapAtSpacesAndBreakLongWords)
{
    TextLabel words("ONE TWO THREE FOUR", Point3(0, 0), Point3(60, 40), 0, Point3());
    words.refreshText();
    ASSERT_GT(words.lines().size(), 1u);
    std::string rejoined;
    for (const String& line : words.lines()) {
        std::string s = line.c_str();
        ASSERT_FALSE(s.empty());
        // The space at a break belongs to neither line, so putting one space between the lines
        // must restore the text exactly.
        EXPECT_NE(s.front(), ' ');
        EXPECT_NE(s.back(), ' ');
        rejoined += (rejoined.empty() ? "" : " ") + s;
        std::unique_ptr<Part> strokes(InstalledScribeFont().makeTextPart(s.c_str(), 0, nullptr));
        Extent box;
        strokes->extents(box, MaskSelectableAll);
        // The factor 0.1 brings the font's strokes to height 10. A line fits the box of 60 if its
        // raw strokes are less than 600 wide.
        EXPECT_LT(box.width() * 0.1, 60) << s << " fits the box at height 10";
    }
    EXPECT_EQ(rejoined, "ONE TWO THREE FOUR") << "broken at spaces only";

    TextLabel word("ABCDEFGHIJKLMNOP", Point3(0, 0), Point3(60, 40), 0, Point3());
    word.refreshText();
    ASSERT_GT(word.lines().size(), 1u);
    // Starting from 16 letters, the first line can hold 13, 10, 7 and so on. Later lines start
    // from what is left over, so the remainder rule is checked for the first one only.
    EXPECT_EQ((16 - word.lines()[0].length()) % 3, 0) << "a word loses three characters at a time";
    EXPECT_EQ(Joined(word), "ABCDEFGHIJKLMNOP");
    Extent box = word.extents(true);
    EXPECT_LE(box.width(), 60.0 + 1e-9);

    TextLabel given("ONE TWO THREE FOUR FIVE SIX", Point3(0, 0), Point3(20, 40), 0, Point3());
    // The height has to be set before refreshText, which decides on the wrapping. The box is only
    // 20 wide, yet the text stays on one line.
    given.textHeight = 5;
    given.refreshText();
    EXPECT_EQ(given.lines().size(), 1u) << "a label with a height of its own is never wrapped";
}

TEST_F(EditorShapeTest, LabelBoxFrameAndLeader)
{
    // Two equal corners describe a box without size. Once the text is built it measures 100 by 100
    // from the first corner, so 5 becomes 105 both ways.
    TextLabel point("X", Point3(5, 5), Point3(5, 5), 0, Point3());
    point.refreshText();
    EXPECT_NEAR(point.secondPoint.x, 105, 1e-9);
    EXPECT_NEAR(point.secondPoint.y, 105, 1e-9);

    ShapeAppearance framed;
    framed.labelFrame = 1;
    TextLabel turned("AB", Point3(0, 0), Point3(100, 20), 90, Point3(50, 10));
    turned.setAppearance(framed);
    turned.refreshText();
    Extent box;
    // The box is 100 by 20 about (50, 10). A quarter turn exchanges the half sizes, giving 50 - 10
    // to 50 + 10 across and 10 - 50 to 10 + 50 upwards.
    turned.textGeometry->extents(box, MaskSelectableAll);
    EXPECT_NEAR(box.min.x, 40, 1e-6) << "the frame turns with the text about the box centre";
    EXPECT_NEAR(box.max.x, 60, 1e-6);
    EXPECT_NEAR(box.min.y, -40, 1e-6);
    EXPECT_NEAR(box.max.y, 60, 1e-6);

    TextLabel label("AB", Point3(0, 0), Point3(100, 20), 0, Point3());
    label.refreshText();
    Extent text = label.extents(true);
    // The pointer is placed 0.01 inside the right edge of the text, just short of where a leader
    // begins.
    label.trackPoint(text.centre().plus(Point3(text.width() / 2 - 0.01, 0)));
    label.paint(view);
    EXPECT_EQ(label.outline.count(), 0) << "a pointer within half the text width draws no leader";
    label.trackPoint(Point3(300, 0));
    label.previewed = 1;
    label.paint(view);
    ASSERT_EQ(label.outline.count(), 5);
    // The text box measured before the pointer moved still holds, since tracking a label moves its
    // leader and not its text. The shoulder leaves the right edge at mid height and is 10 long.
    ExpectSegment(label.outline.at(0), {text.max.x, text.centre().y, text.max.x + 10, text.centre().y}, "shoulder");
}

// ------------------------------------------------------------------------------------------------
// Storage

std::unique_ptr<EditorShape> SampleShape(int32_t id)
{
    // Builds one shape of the given type, laid out and painted, so that it is stored in a used
    // state. The local sizes end with this function while the shape lives on, so the shape must
    // not depend on them afterwards.
    ShapeAppearance sizes;
    sizes.overshoot = 2.5;
    sizes.labelFrame = 1;
    std::unique_ptr<EditorShape> shape;
    switch (id) {
    case LinearDimension::TypeId:
        shape = std::make_unique<LinearDimension>(Point3(0, 0), Point3(200, 40));
        break;
    case AlignedDimension::TypeId:
        shape = std::make_unique<AlignedDimension>(Point3(0, 0), Point3(30, 40));
        break;
    case AngularDimension::TypeId:
        shape = std::make_unique<AngularDimension>(Point3(100, 0), Point3(0, 100), Point3(0, 0), 100);
        break;
    case RadialDimension::TypeId:
        shape = std::make_unique<RadialDimension>(ArcElement(10, 20, 50, 0, 90, 0));
        break;
    case TextLabel::TypeId:
        shape = std::make_unique<TextLabel>("PART 7", Point3(0, 0), Point3(80, 30), 15, Point3(200, 5));
        break;
    default:
        // An unknown id also ends up here as a plain shape, so a new type needs its own case or
        // the type checks in the storage tests fail.
        shape = std::make_unique<EditorShape>(Point3(1, 2), Point3(3, 4));
    }
    shape->setAppearance(sizes);
    shape->refreshText();
    shape->trackPoint(Point3(120, 140));
    // The temporary view lives until the end of this statement, which is long enough for the paint
    // call.
    shape->paint(*std::make_unique<ViewTransform>());
    return shape;
}

// Both storage tests walk this list, and the part test expects its six shapes back in exactly this
// order.
const int32_t ShapeIds[] = {EditorShape::TypeId, LinearDimension::TypeId, AlignedDimension::TypeId,
                            AngularDimension::TypeId, RadialDimension::TypeId, TextLabel::TypeId};

std::string GoldenFolder()
{
    std::string folder = BINARY_DIR "/geometry/shapes";
    std::filesystem::create_directories(folder);
    return folder;
}

// The first run writes each shape and the appearance; the second, in a fresh process (the CTest entry
// geometry_shapes_reread), reads them and writes them again for cmp.
TEST_F(EditorShapeTest, StoredBlocksWrittenAndRewritten)
{
    // Only the presence of the variable counts, so even an empty value selects the reading run.
    // That run needs the golden files left by the writing run.
    const char* reread = std::getenv("SHAPES_REREAD");
    std::vector<std::pair<std::string, std::unique_ptr<Persistent>>> records;
    for (int32_t id : ShapeIds)
        records.emplace_back(std::to_string(id), nullptr);
    // The names are the type ids in decimal. The writing run turns them back into numbers to
    // choose what to build, and the reading run compares them with the type it got.
    records.emplace_back(std::to_string(ShapeAppearance::TypeId), nullptr);
    for (auto& [name, record] : records) {
        std::string golden = GoldenFolder() + "/" + name + ".golden";
        if (!reread) {
            int32_t id = std::stoi(name);
            if (id == ShapeAppearance::TypeId) {
                auto sizes = std::make_unique<ShapeAppearance>();
                sizes->gap = 1.25;
                sizes->textWidthSetting = 9;
                record = std::move(sizes);
            } else {
                record = SampleShape(id);
            }
            ASSERT_TRUE(WriteRecord(golden, record.get()));
            // The writing run ends here for each record, and everything below belongs to the
            // reading run.
            continue;
        }
        int error = 0;
        record.reset(ReadRecord<Persistent>(golden, error));
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(error, 0) << name;
        EXPECT_EQ(std::to_string(record->typeId()), name);
        if (auto* shape = dynamic_cast<EditorShape*>(record.get())) {
            ViewTransform view;
            EXPECT_EQ(shape->textGeometry, nullptr) << name;
            EXPECT_EQ(shape->paint(view), 0) << name << " draws nothing before its text is built";
            ASSERT_NE(shape->appearance, nullptr) << name;
            EXPECT_DOUBLE_EQ(shape->appearance->overshoot, 2.5);
            // A plain shape has no text to build, so it is not expected to paint anything.
            if (shape->kind != EditorShape::KindPlain) {
                shape->refreshText();
                EXPECT_GT(shape->paint(view), 0) << name;
            }
        }
        if (auto* angular = dynamic_cast<AngularDimension*>(record.get())) {
            ASSERT_NE(angular->dimensionArc, nullptr);
            // The sample was tracked to (120, 140) about a vertex at the origin, which gives a
            // radius of about 184.39.
            EXPECT_NEAR(angular->dimensionArc->radius(), std::hypot(120, 140), 1e-9) << "rebuilt after reading";
            EXPECT_NEAR(angular->sweptAngle, 90, 1e-9);
        }
        // The record is written after its text was rebuilt and painted, so the comparison with the
        // golden file also shows that neither step changes what is stored.
        ASSERT_TRUE(WriteRecord(GoldenFolder() + "/" + name + ".rewritten", record.get()));
    }
}

TEST_F(EditorShapeTest, TheSecondPointerCopyWins)
{
    RecordFolder folder;
    LinearDimension shape(Point3(0, 0), Point3(200, 40));
    // Both coordinates have exact binary forms and differ from every number of the box, so their
    // bytes can be searched for in the file.
    shape.pointer = Point3(1234.5, 678.25);
    ASSERT_TRUE(WriteRecord(folder.path("shape.rec"), &shape));
    std::vector<uint8_t> bytes = FileBytes(folder.path("shape.rec"));
    double x = 1234.5;
    uint8_t pattern[8];
    std::memcpy(pattern, &x, 8);
    std::vector<size_t> found;
    // Stored values need not be aligned, so the search tries every byte offset. Adding 8 on the
    // left avoids the unsigned wrap that size() - 8 would give for a file shorter than 8 bytes.
    for (size_t i = 0; i + 8 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], pattern, 8) == 0)
            found.push_back(i);
    ASSERT_EQ(found.size(), 2u);
    double changed = -55.5;
    std::memcpy(&bytes[found[1]], &changed, 8);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read back.
    std::ofstream(folder.path("changed.rec"), std::ios::binary).write(reinterpret_cast<char*>(bytes.data()), bytes.size());
    int error = 0;
    std::unique_ptr<LinearDimension> back(ReadRecord<LinearDimension>(folder.path("changed.rec"), error));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(error, 0);
    // The first copy still says 1234.5, so getting -55.5 proves that the later one is used. The
    // unchanged y and the half width of 200 / 2 show that the rest of the block was read in step.
    EXPECT_DOUBLE_EQ(back->pointer.x, -55.5);
    EXPECT_DOUBLE_EQ(back->pointer.y, 678.25);
    EXPECT_DOUBLE_EQ(back->halfWidth, 100);
}

TEST_F(EditorShapeTest, APartKeepsOneShapeOfEachKind)
{
    RecordFolder folder;
    Part part;
    for (int32_t id : ShapeIds)
        part.shapes.insertAt(SampleShape(id).release(), -1);
    ASSERT_TRUE(WriteRecord(folder.path("part.rec"), &part));
    int error = 0;
    std::unique_ptr<Part> back(ReadRecord<Part>(folder.path("part.rec"), error));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(back->shapes.count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back->shapes.at(i)->typeId(), ShapeIds[i]);
    ASSERT_TRUE(WriteRecord(folder.path("again.rec"), back.get()));
    EXPECT_EQ(FileBytes(folder.path("part.rec")), FileBytes(folder.path("again.rec")));

    // Laid out, the shapes widen the part's box.
    back->layoutShapes();
    Extent box;
    back->extents(box, MaskSelectableAll);
    EXPECT_GT(box.width(), 100);
}

TEST_F(EditorShapeTest, DamagedBlocksAndOddValuesAreRefusedCalmly)
{
    RecordFolder folder;
    std::unique_ptr<EditorShape> shape = SampleShape(RadialDimension::TypeId);
    ASSERT_TRUE(WriteRecord(folder.path("radial.rec"), shape.get()));
    std::vector<uint8_t> bytes = FileBytes(folder.path("radial.rec"));
    // The cuts fall early, in the middle and 9 bytes before the end, so that even an almost
    // complete record is covered. Each pass overwrites the same file, because opening the stream
    // empties it.
    for (size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 9}) {
        std::ofstream(folder.path("cut.rec"), std::ios::binary).write(reinterpret_cast<char*>(bytes.data()), cut);
        int error = 0;
        std::unique_ptr<RadialDimension> back(ReadRecord<RadialDimension>(folder.path("cut.rec"), error));
        EXPECT_EQ(back, nullptr) << "a shape cut at " << cut << " is not handed back half read";
        EXPECT_NE(error, 0);
    }

    // Lengths keep at least one decimal and round to three, while whole angles drop the point. A
    // value that rounds to zero loses its minus sign, and NaN and infinity are shown as zero.
    struct Number {
        double value;
        bool angle;
        const char* text;
    } numbers[] = {{200, false, "200.0"}, {12.34567, false, "12.346"}, {0.5, false, "0.5"}, {-0.0001, false, "0.0"},
                   {90, true, "90"}, {22.5, true, "22.5"}, {std::nan(""), false, "0.0"}, {HUGE_VAL, true, "0"}};
    for (const Number& n : numbers)
        EXPECT_STREQ(FormatDimensionNumber(n.value, n.angle).c_str(), n.text) << n.value;

    // A box with a non-finite corner draws what it can and never hangs or throws.
    LinearDimension odd(Point3(0, 0), Point3(std::nan(""), 40));
    odd.refreshText();
    odd.trackPoint(Point3(5, 100));
    odd.paint(view);
    TextLabel empty("", Point3(0, 0), Point3(50, 20), 0, Point3());
    // An empty label still counts as built and holds one line, so its line list is not empty.
    EXPECT_EQ(empty.refreshText(), 1);
    EXPECT_EQ(empty.lines().size(), 1u);
}

TEST_F(EditorShapeTest, TheSetUpHoldsTheDefaultAppearance)
{
    RecordFolder folder;
    // The classes are registered before a Setup is made, because its constructor gets the shape
    // settings through the registered class. The leading colons on ::Setup are needed as
    // testing::Test has a member called Setup that would hide the type.
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    ::Setup setup;
    ASSERT_NE(dynamic_cast<ShapeAppearance*>(setup.editorShapeSettings), nullptr) << "made by the registered class";
    static_cast<ShapeAppearance*>(setup.editorShapeSettings)->gap = 3.5;
    {
        // The inner block destroys the archive, and so finishes the file, before it is opened for
        // reading.
        Archive archive(folder.path("setup.brx").c_str(), ArchiveWrite, ::Setup::FileType);
        ASSERT_EQ(archive.ioObject(&setup), 1);
    }
    ::Setup read;
    {
        Archive archive(folder.path("setup.brx").c_str(), ArchiveRead, ::Setup::FileType);
        ASSERT_EQ(archive.ioObject(&read), 1);
        EXPECT_EQ(archive.error(), 0);
    }
    // Only the gap was changed from its default, so the arrow length shows that untouched values
    // survive the trip too. Its 20 differs from the 10 used by a shape without an appearance.
    auto* sizes = dynamic_cast<ShapeAppearance*>(read.editorShapeSettings);
    ASSERT_NE(sizes, nullptr);
    EXPECT_DOUBLE_EQ(sizes->gap, 3.5);
    EXPECT_DOUBLE_EQ(sizes->arrowLength, 20.0) << "metric defaults";
}

} // namespace
