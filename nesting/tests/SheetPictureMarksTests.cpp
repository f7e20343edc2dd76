// The marks a sheet picture adds for the people at the machine: each island's direction, the traverses'
// arrow heads and end dots, the stitches left uncut and the names of a rip-shear sheet's cuts. Each is
// drawn with its switch on and off into a memory bitmap and looked for where it belongs.

#include "nesting/SheetPicture.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/PictureBitmap.h"

#include "framework/DrawContext.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/LineElement.h"
#include "nesting/Sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace nesttest;

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t Blue = 0x0000FF;
constexpr uint32_t Grey = 0x808080;
constexpr uint32_t Red = 0xFF0000;

class SheetPictureMarks : public NestingTest {
protected:
    // Two parts, the second with a hole: three islands, the first running up from (100, 100).
    std::unique_ptr<Sheet> sheet(int32_t kind = Sheet::KindOrdinary)
    {
        auto* parts = new PartList;
        Part* first = SquarePart(200);
        first->move(Point3(100, 100, 0));
        Part* second = SquarePart(200, 80);
        second->move(Point3(600, 150, 0));
        parts->add(first);
        parts->add(second);
        auto made = std::make_unique<Sheet>(-1, -1, SheetOutline(1000, 500, "S"), parts, nullptr);
        made->kind = kind;
        return made;
    }
    struct Drawn {
        std::unique_ptr<PictureBitmap> bitmap;
        std::unique_ptr<SheetPicture> picture;
    };
    Drawn draw(Sheet& shown, const SheetPictureSettings& settings)
    {
        Drawn d{std::make_unique<PictureBitmap>(800, 400), std::make_unique<SheetPicture>(&shown, &settings)};
        d.picture->DrawSheet(&d.bitmap->context, IntRect(0, 0, 800, 400));
        return d;
    }
    static SheetPictureSettings blue()
    {
        SheetPictureSettings settings;
        settings.colour = Colour(0, 0, 255);
        settings.showStitches = 0;
        return settings;
    }
    // A point in pixels, a world point moved by pixel distances along and across a world direction.
    static IntPoint screenAt(const SheetPicture& picture, const Point3& p, double angle, double along, double across)
    {
        const double unit = std::fabs(picture.screenToWorldX(1));
        const double a = angle * Pi / 180;
        return picture.worldToScreen(Point3(p.x + unit * (along * std::cos(a) - across * std::sin(a)),
                                            p.y + unit * (along * std::sin(a) + across * std::cos(a)), 0));
    }
};

// Filled marks: an arrow of the text colour 4 mm along each island from its start, beside the outline on
// both sides; with the traverses a grey dot where each one ends. Off, neither.
TEST_F(SheetPictureMarks, FilledMarksArrowEachIslandAndDotEachTraverseEnd)
{
    auto shown = sheet();
    SheetPictureSettings settings = blue();
    settings.showTraverses = 1;
    const Drawn off = draw(*shown, settings);
    settings.islandAnnotations = 1;
    const Drawn on = draw(*shown, settings);
    on.bitmap->save("sheet_picture_filled_marks.bmp");
    EXPECT_EQ(off.bitmap->count(Grey), 0);
    const double mm = on.picture->pixelsPerMmX;
    int islands = 0;
    for (Part* part : shown->partList->parts)
        for (Island* island : part->islands) {
            ElementIterator it(MaskContour, island);
            ASSERT_TRUE(it.isValid());
            const Point3 start = it.element()->startPoint();
            const double angle = it.element()->startAngle();
            const double tipAt = std::trunc(mm * 4.0);
            for (double side : {-2.5, 2.5}) {
                const IntPoint body = screenAt(*on.picture, start, angle, tipAt - 0.8 * mm, side);
                EXPECT_GE(on.bitmap->countNear(body.x, body.y, 1, Blue), 3) << "island " << islands << " side " << side;
                EXPECT_EQ(off.bitmap->countNear(body.x, body.y, 1, Blue), 0) << "island " << islands << " side " << side;
            }
            const IntPoint end = on.picture->worldToScreen(start);
            EXPECT_GT(on.bitmap->countNear(end.x, end.y, 2, Grey), 0) << "dot at the start of island " << islands;
            ++islands;
        }
    EXPECT_EQ(islands, 3);
}

// Arrows shown: a head at the end of each traverse, pointing the way the torch goes; without the
// traverses the picture is the same as with the arrows off.
TEST_F(SheetPictureMarks, ArrowsHeadEachTraverseOnlyWithTheTraverses)
{
    auto shown = sheet();
    SheetPictureSettings settings = blue();
    settings.showTraverses = 1;
    const Drawn plain = draw(*shown, settings);
    settings.showArrows = 1;
    const Drawn arrows = draw(*shown, settings);
    arrows.bitmap->save("sheet_picture_traverse_arrows.bmp");
    // The traverses run from the sheet's lower left corner to each island's start, then on from its end.
    Point3 from(0, 0, 0);
    for (Part* part : shown->partList->parts)
        for (Island* island : part->islands) {
            ElementIterator it(MaskContour, island);
            const Point3 to = it.element()->startPoint();
            it.last();
            const double angle = std::atan2(to.y - from.y, to.x - from.x) * 180 / Pi;
            const IntPoint back = screenAt(*arrows.picture, to, angle, -3, 0);
            EXPECT_GE(arrows.bitmap->countNear(back.x, back.y, 1, Blue), plain.bitmap->countNear(back.x, back.y, 1, Blue) + 3)
                << "head at " << to.x << ", " << to.y;
            from = it.element()->endPoint();
        }
    settings.showTraverses = 0;
    const Drawn without = draw(*shown, settings);
    settings.showArrows = 0;
    EXPECT_EQ(without.bitmap->pixels(), draw(*shown, settings).bitmap->pixels());
}

// Two stitches on an island: a mark at each with the stitches shown, none without.
TEST_F(SheetPictureMarks, EachStitchIsMarkedWhileStitchesAreShown)
{
    auto shown = sheet();
    Island* island = shown->partList->part(0)->island(0);
    island->setGaps(10, 2, 0, nullptr);
    ASSERT_TRUE(island->gaps);
    ASSERT_EQ(island->gaps->gaps.count(), 2);
    SheetPictureSettings settings = blue();
    const Drawn off = draw(*shown, settings);
    settings.showStitches = 1;
    const Drawn on = draw(*shown, settings);
    on.bitmap->save("sheet_picture_stitches.bmp");
    const int r = int(on.picture->pixelsPerMmX * 1.0) + 1;
    for (Gap* gap : island->gaps->gaps) {
        const IntPoint at = on.picture->worldToScreen(gap->midPoint());
        EXPECT_GE(on.bitmap->countNear(at.x, at.y, r, Blue), off.bitmap->countNear(at.x, at.y, r, Blue) + 4)
            << gap->midPoint().x << ", " << gap->midPoint().y;
    }
    // Nowhere else does the picture change.
    const std::vector<uint32_t> a = off.bitmap->pixels(), b = on.bitmap->pixels();
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i)
        changed += a[i] != b[i];
    EXPECT_LE(changed, 2 * (2 * r + 1) * (2 * r + 1));
}

// A rip-shear sheet writes each cut's name in red where the cut is named; a cut without a name, nothing
// there.
TEST_F(SheetPictureMarks, RipShearSheetNamesItsCutsInRed)
{
    auto shown = sheet(Sheet::KindRipShear);
    const Point3 ripAt(400, 400, 0), shearAt(850, 420, 0), unnamedAt(850, 80, 0);
    shown->annotations.insertAt(new NestAnnotation(LineElement::fromPoints(Point3(350, 0), Point3(350, 500)), -1, &ripAt, "1", 0));
    shown->annotations.insertAt(new NestAnnotation(LineElement::fromPoints(Point3(0, 350), Point3(350, 350)), 0, &shearAt, "1A", 0));
    shown->annotations.insertAt(new NestAnnotation(LineElement::fromPoints(Point3(900, 0), Point3(900, 40)), 1, &unnamedAt, nullptr, 0));
    for (NestAnnotation* annotation : shown->annotations)
        annotation->ownsLine = true;
    const Drawn d = draw(*shown, blue());
    d.bitmap->save("sheet_picture_cut_names.bmp");
    for (const Point3& at : {ripAt, shearAt}) {
        const IntPoint p = d.picture->worldToScreen(at);
        EXPECT_GT(d.bitmap->countNear(p.x, p.y, 5, Red), 3) << at.x << ", " << at.y;
    }
    const IntPoint none = d.picture->worldToScreen(unnamedAt);
    EXPECT_EQ(d.bitmap->countNear(none.x, none.y, 5, Red), 0);
}

} // namespace
