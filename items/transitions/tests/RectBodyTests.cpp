// The panel body: the angle correction of unequal halves, arcs cut into chords, the four split rules and the
// order of split pieces, the inner edge with and without an opening, and degenerate bodies that must still
// give finite faces.

#include "items/transitions/RectBody.h"

#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/transitions/ItemClass1267.h"
#include "items/transitions/ItemClass1274.h"
#include "items/transitions/ItemClass1275.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemTestKit.h"

#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {
namespace {

class RectBodyTest : public ItemTest {};

// A body of equal halves 200 wide and 400 long without corners, split as asked.
std::unique_ptr<RectBody> PlainRectBody(double leftSplit = -1, double rightSplit = -1)
{
    // Arguments run total straight length, left half, right half, distance between the faces, then
    // angle and radius at the start, angle and radius at the end, and the two split positions,
    // where -1 asks for no split.
    return std::make_unique<RectBody>(400, 200, 200, 250, 0, 0, 0, 0, leftSplit, rightSplit, 0, 0);
}

// The circle is drawn round the origin. The opening test finds it at mid-height of the panel, so
// opening coordinates count from the panel's centre.
std::unique_ptr<Island> RoundOpeningIsland(double radius)
{
    auto island = std::make_unique<Island>(IslandInner);
    auto* path = new IslandPath("CT", 0);
    path->append(new CircleElement(0, 0, radius, 0, 0));
    island->appendPath(path);
    return island;
}

bool FiniteBodyPoint(const Point3& p)
{
    // Infinity and NaN both fail here. z is left out because this serves flat outlines; the
    // corners of 3D faces are checked with their z where they are used.
    return std::isfinite(p.x) && std::isfinite(p.y);
}

TEST_F(RectBodyTest, SlopeCorrectionMakesBothHalvesMeetTheCentreLineAtOneHeight)
{
    // The angle is the one given to the body; leftAngle and rightAngle are what its pieces must
    // carry afterwards. For halves 200 and 300 at 10 degrees, 300 x tan 10 and 200 x tan 14.8 both
    // rise by about 52.9.
    const struct {
        double left, right, angle;
        double leftAngle, rightAngle;
    } cases[] = {
        {200, 300, 10, 14.8, 10},   // the narrower left half steepens: atan(tan 10 x 300 / 200)
        {300, 200, 10, 10, 14.8},   // and the narrower right half likewise
        {200, 200, 10, 10, 10},     // equal halves: no correction
        {200, 300, 0, 0, 0},        // square ends: none either
    };
    for (const auto& c : cases) {
        RectBody body(400, c.left, c.right, 250, c.angle, 0, 0, 0, -1, -1, 0, 0);
        ASSERT_EQ(body.count(), 4);
        // Piece 0 is the right half and piece 1 the left one, so the expected angles are read in
        // the opposite order to the constructor's halves.
        EXPECT_NEAR(body.piece(0)->startAngle, c.rightAngle, 0.05) << c.left << " " << c.right << " " << c.angle;
        EXPECT_NEAR(body.piece(1)->startAngle, c.leftAngle, 0.05) << c.left << " " << c.right << " " << c.angle;
        // Pieces 1 and 3 are the left half on the near and the far face; both must get the same
        // correction or the two faces would differ in outline.
        EXPECT_NEAR(body.piece(1)->startAngle, body.piece(3)->startAngle, 1e-12);
        // Both edge lines rise to the same point on the centre line.
        body.buildModel(nullptr);
        EXPECT_NEAR(body.piece(0)->profileEnd.y, body.piece(1)->profileEnd.y, 1e-6);
    }
    // slopeCorrection returns the degrees to add, not the corrected angle. Against the body's 200
    // half, a width of 300 gives the factor 1.5 and about 4.8 degrees; a width of 200 gives the
    // factor 1 and adds nothing.
    RectBody reference(400, 200, 300, 250, 10, 0, 0, 0, -1, -1, 0, 0);
    EXPECT_NEAR(reference.slopeCorrection(300, 10).x, std::atan(tand(10) * 1.5) * RadiansToDegrees - 10, 1e-6);
    EXPECT_EQ(reference.slopeCorrection(300, 10).y, 0);
    EXPECT_EQ(reference.slopeCorrection(200, 10).x, 0);
    EXPECT_EQ(reference.slopeCorrection(300, 0).x, 0);
}

TEST_F(RectBodyTest, ArcsBecomeChordsOfEqualAngleAndTheLastTakesWhatIsLeft)
{
    // The expected numbers follow from dividing the sweep by sweep / 20 + 0.5. A sweep of 100
    // gives 5.5, so four chords of 18.18 are placed and the last spans one and a half of them; a
    // sweep of 90 gives 5 and comes out even.
    const struct {
        double sweep;
        int clockwise;
        std::vector<double> placed;
        double lastChord;
    } cases[] = {
        // Chords of 100 / 5.5: 18.18, 36.36, 54.55 and 72.73 degrees, and 27.27 left for the last.
        {100, 0, {100 / 5.5, 200 / 5.5, 300 / 5.5, 400 / 5.5}, 100 - 400 / 5.5},
        {90, 1, {18, 36, 54, 72}, 18},
        {25, 0, {}, 25},   // less than a step and a half: one chord
    };
    for (const auto& c : cases) {
        IslandPath path("", 0);
        const double end = c.clockwise ? -c.sweep : c.sweep;
        path.append(new ArcElement(0, 0, 100, 0, end, c.clockwise));
        // The result counts the chords put in before the last one, not all of them, hence the path
        // count one higher on the next check.
        ASSERT_EQ(RectBodySide::subdivideArc(path, 0, 20), int(c.placed.size())) << c.sweep;
        ASSERT_EQ(path.count(), int(c.placed.size()) + 1);
        for (size_t k = 0; k < c.placed.size(); ++k) {
            const Point3 p = path.element(int(k))->endPoint();
            // A clockwise arc from 0 runs into negative y. Turning the sign back lets one table of
            // positive angles serve both directions.
            const double angle = std::atan2(c.clockwise ? -p.y : p.y, p.x) * RadiansToDegrees;
            EXPECT_NEAR(angle, c.placed[k], 1e-4) << c.sweep << " " << k;
            EXPECT_EQ(path.element(int(k))->kind, KindLine);
        }
        PathElement* last = path.element(path.count() - 1);
        // The length tells a chord from an arc that was left uncut: at radius 100 and 18 degrees
        // the chord is 31.29 long, the arc 31.42.
        EXPECT_NEAR(last->length(), 2 * 100 * sind(c.lastChord / 2), 1e-6) << c.sweep;
        // The cosine is the same for both directions, so the sweep needs no sign here. The tight
        // tolerance holds the last chord to the arc's own end, which keeps the path closed to
        // whatever follows.
        EXPECT_NEAR(last->endPoint().x, 100 * cosd(c.sweep), 1e-9);
    }

    // Nothing to cut: a line, an arc without sweep, a step of 0.
    IslandPath path("", 0);
    path.append(new LineElement(0, 0, 10, 0));
    path.append(new ArcElement(0, 0, 100, 30, 30, 0));
    path.append(new ArcElement(0, 0, 100, 0, 90, 0));
    // Each refused call returns 0 and leaves the path as it was, including the last one, whose
    // index 7 lies past the three elements.
    EXPECT_EQ(RectBodySide::subdivideArc(path, 0, 20), 0);
    EXPECT_EQ(RectBodySide::subdivideArc(path, 1, 20), 0);
    EXPECT_EQ(RectBodySide::subdivideArc(path, 2, 0), 0);
    EXPECT_EQ(RectBodySide::subdivideArc(path, 7, 20), 0);
    EXPECT_EQ(path.count(), 3);
}

TEST_F(RectBodyTest, SplitRulesAndThePieceOrder)
{
    const struct {
        const char* name;
        double startRadius, endRadius, x;
        bool splits;
    } cases[] = {
        {"not given", 0, 0, -1, false},
        {"on the straight", 0, 0, 150, true},
        {"at the length, square start", 0, 0, 400, false},
        {"at the length, start radius", 50, 0, 400, true},
        {"at 0, square end", 0, 0, 0, false},
        {"at 0, end radius", 0, 50, 0, true},
        {"beyond the length", 50, 50, 450, false},
    };
    for (const auto& c : cases) {
        // The half-width is signed: 200 makes a right piece, and -200 further down a left one. The
        // 10 and 20 are the start and end angles, different so that a swapped corner shows.
        RectBodySide piece(0, 400, 200, 10, c.startRadius, 20, c.endRadius, DerivedRise, DerivedRise, 0, 0);
        // splitAt shortens the piece it is called on and hands back a new one, or null when it
        // refuses. The caller owns the new piece, which points to its parent and so is declared
        // after it.
        std::unique_ptr<RectBodySide> lower(piece.splitAt(c.x));
        EXPECT_EQ(lower != nullptr, c.splits) << c.name;
        if (!lower)
            continue;
        EXPECT_EQ(piece.splitState, UpperRight) << c.name;
        EXPECT_EQ(lower->splitState, LowerRight) << c.name;
        EXPECT_EQ(lower->parent, &piece);
        // The position is measured from the end: a split at 150 leaves 250 above and 150 below. A
        // split at 400 therefore leaves the upper piece no straight, and only a start radius gives
        // it something to hold; at 0 the same goes for the lower piece and the end radius.
        EXPECT_NEAR(piece.length, 400 - c.x, 1e-12);
        EXPECT_NEAR(lower->length, c.x, 1e-12);
        EXPECT_NEAR(lower->shift, 400 - c.x, 1e-12);
        // The upper piece keeps the start corner, the lower one takes the end.
        EXPECT_EQ(piece.startRadius, c.startRadius);
        // The cut itself is square, so neither piece has an angle or radius on that side.
        EXPECT_EQ(piece.endRadius, 0);
        EXPECT_EQ(piece.endAngle, 0);
        EXPECT_EQ(lower->startRadius, 0);
        EXPECT_EQ(lower->startAngle, 0);
        EXPECT_EQ(lower->endRadius, c.endRadius);
        EXPECT_EQ(lower->endAngle, 20);
    }
    RectBodySide left(0, 400, -200, 0, 0, 0, 0, DerivedRise, DerivedRise, 0, 0);
    std::unique_ptr<RectBodySide> leftLower(left.splitAt(100));
    EXPECT_EQ(left.splitState, UpperLeft);
    EXPECT_EQ(leftLower->splitState, LowerLeft);

    // Near right, near left, near-left lower, near-right lower, then the far face the same way.
    auto both = PlainRectBody(100, 300);
    ASSERT_EQ(both->count(), 8);
    // The lower pieces come in the reverse order of the upper ones: piece 3 continues piece 0, and
    // piece 2 continues piece 1. Code that finds a partner by index depends on this.
    const int32_t states[] = {UpperRight, UpperLeft, LowerLeft, LowerRight};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(both->piece(i)->splitState, states[i % 4]) << i;
        EXPECT_EQ(both->piece(i)->planeOffset, i < 4 ? 0 : -250) << i;
    }
    EXPECT_NEAR(both->piece(2)->length, 100, 1e-12);
    EXPECT_NEAR(both->piece(3)->length, 300, 1e-12);
    // With one split each face holds three pieces, so the lower ones stand at 2 and 5 rather than
    // 3 and 7.
    auto rightOnly = PlainRectBody(-1, 300);
    ASSERT_EQ(rightOnly->count(), 6);
    EXPECT_EQ(rightOnly->piece(2)->splitState, LowerRight);
    EXPECT_EQ(rightOnly->piece(5)->splitState, LowerRight);
    EXPECT_EQ(PlainRectBody(-1, -1)->count(), 4);
    // The body splits a half only below its total length (straight and both radii), and only on its straight.
    const struct {
        double split;
        int pieces;
    } totals[] = {{500, 4}, {450, 4}, {400, 6}, {0, 6}, {-1, 4}};
    for (const auto& t : totals) {
        // The total here is 50 + 400 + 50 = 500. A split at 500 fails the body's own limit, one at
        // 450 passes it but is beyond the straight, and 400 and 0 pass because both ends have a
        // radius.
        RectBody rounded(400, 200, 200, 250, 0, 50, 0, 50, t.split, -1, 0, 0);
        EXPECT_EQ(rounded.count(), t.pieces) << t.split;
    }
    EXPECT_EQ(PlainRectBody(400, 0)->count(), 4);
    // The lower piece continues its upper piece once aligned.
    both->buildModel(nullptr);
    // The right half is split at 300, so its upper piece is 100 long and the lower one must run on
    // from there to -400.
    EXPECT_NEAR(both->piece(3)->profileStart.y, both->piece(0)->profileEnd.y, 1e-9);
    EXPECT_NEAR(both->piece(3)->profileEnd.y, -400, 1e-9);
}

TEST_F(RectBodyTest, AccessorsOutsideTheirListsReadNothing)
{
    std::vector<int32_t> list = {4, 5};
    EXPECT_EQ(*IntArray::at(list, 1), 5);
    for (int index : {-1, 2, 100}) {
        int32_t* slot = IntArray::at(list, index);
        // An index outside the list still yields a slot that can be written. The 9 put into it
        // must not show in the next read, so the slot has to be zeroed on every such call.
        EXPECT_EQ(*slot, 0);
        *slot = 9;
        EXPECT_EQ(*IntArray::at(list, index), 0) << index;
    }
    std::vector<int32_t> empty;
    EXPECT_EQ(*IntArray::at(empty, 0), 0);
    auto body = PlainRectBody();
    EXPECT_EQ(atSide(body->pieces, -1), nullptr);
    EXPECT_EQ(atSide(body->pieces, 4), nullptr);
    EXPECT_NE(atSide(body->pieces, 3), nullptr);
    // Made with false, the list only borrows its entries. The piece is still in the body's list,
    // so deleteSides may empty this one but must not destroy the piece.
    DynPtrArray<RectBodySide> borrowed(false);
    borrowed.insertAt(body->piece(0));
    deleteSides(borrowed);
    EXPECT_EQ(borrowed.count(), 0);
    EXPECT_NE(body->piece(0), nullptr);
}

TEST_F(RectBodyTest, WithoutAnOpeningTheInnerEdgeIsTheBareCentreLine)
{
    auto body = PlainRectBody();
    Pattern3d model;
    body->buildModel(&model);
    for (int i = 0; i < body->count(); ++i) {
        const RectBodySide& piece = *body->piece(i);
        ASSERT_NE(piece.innerEdge, nullptr);
        ASSERT_EQ(piece.innerEdge->pathCount(), 1);
        const IslandPath& path = *piece.innerEdge->path(0);
        ASSERT_EQ(path.count(), 1) << i;
        EXPECT_NEAR(path.element(0)->startPoint().distanceTo(piece.profileStart), 0, 1e-12);
        EXPECT_NEAR(path.element(0)->endPoint().distanceTo(piece.profileEnd), 0, 1e-12);
        // One inner point, repeated for every profile point it fans out to.
        ASSERT_EQ(piece.pairing.size(), piece.innerPoints.size());
        ASSERT_EQ(piece.profilePoints.size(), 3u);
        // Each entry names the profile point that its inner point is joined to, so a single centre
        // point reaches all three.
        EXPECT_EQ(piece.pairing, (std::vector<int32_t>{0, 1, 2}));
    }
    // Per piece three faces (two fan faces and the closing one), per pair of pieces three wrapper faces.
    EXPECT_EQ(model.faces.count(), 4 * 3 + 2 * 3);
}

TEST_F(RectBodyTest, AnOpeningGivesEachHalfItsSideOfTheCircle)
{
    RectBody body(400, 200, 200, 250, 0, 100, 0, 100, -1, -1, 0, 0);
    auto opening = RoundOpeningIsland(60);
    body.setOpenings(opening.get(), 0, opening.get(), 0);
    Pattern3d model;
    body.buildModel(&model);
    for (int i = 0; i < body.count(); ++i) {
        const RectBodySide& piece = *body.piece(i);
        const IslandPath& path = *piece.innerEdge->path(0);
        ASSERT_GE(path.count(), 3) << i;
        // Down the centre line to the circle, round this side of it, down the centre line to the end.
        EXPECT_NEAR(path.element(0)->startPoint().distanceTo(piece.profileStart), 0, 1e-9);
        EXPECT_NEAR(path.element(path.count() - 1)->endPoint().distanceTo(piece.profileEnd), 0, 1e-9);
        // The full height is 100 + 400 + 100, which puts the circle's centre 300 below the start
        // of the profile.
        const double middle = piece.profileStart.y - (100 + 200);
        EXPECT_NEAR(path.element(0)->endPoint().y, middle + 60, 1e-6) << i;
        EXPECT_NEAR(path.element(path.count() - 1)->startPoint().y, middle - 60, 1e-6) << i;
        for (const Point3& p : piece.innerPoints) {
            EXPECT_TRUE(piece.isRight() ? p.x >= -1e-9 : p.x <= 1e-9) << i;
            // Points on the centre line include the ends of the profile, which are not on the
            // circle; only points off that line must lie at radius 60.
            if (std::fabs(p.x) > 1e-6) {
                EXPECT_NEAR(std::hypot(p.x, p.y - middle), 60, 1e-6) << i;
            }
        }
        EXPECT_EQ(piece.opening->kind, IslandInner);
    }
}

TEST_F(RectBodyTest, DegenerateBodiesStillGiveFiniteFaces)
{
    const struct {
        const char* name;
        double length, half, radius, angle;
    } cases[] = {
        {"radius above the half-width", 400, 100, 150, 0},
        {"negative length", -50, 200, 0, 0},
        {"square angle", 400, 200, 0, 90},
        {"radius and no width", 400, 0, 50, 30},
    };
    for (const auto& c : cases) {
        RectBody body(c.length, c.half, c.half, 250, c.angle, c.radius, c.angle, c.radius, -1, -1, 0, 0);
        // The opening is as wide as the half itself, so it reaches the panel's side. Without a
        // width, 10 keeps the circle from shrinking to nothing.
        auto opening = RoundOpeningIsland(c.half > 0 ? c.half : 10);
        body.setOpenings(opening.get(), 0, opening.get(), 0);
        Pattern3d model;
        body.buildModel(&model);
        for (const Def3DFace* face : model.faces)
            for (const Point3D& corner : face->corners)
                EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z)) << c.name;
        for (int i = 0; i < body.count(); ++i) {
            const RectBodySide& piece = *body.piece(i);
            EXPECT_TRUE(FiniteBodyPoint(piece.profileStart) && FiniteBodyPoint(piece.profileEnd)) << c.name;
            // The bound catches an arc cut into a runaway number of chords, which finite
            // coordinates alone would not reveal.
            EXPECT_LT(piece.profilePoints.size(), 200u) << c.name;
        }
        // The result is dropped: these cases ask for finite output, not for arithmetic without
        // errors.
        TakeMathError();
    }
}

// Items develop before they are validated: the refused dimensions must still give finite outlines, in a
// bounded number of elements, and a model without a number that is not one.
TEST_F(RectBodyTest, RefusedItemsStillDevelopFiniteParts)
{
    using Shaped = ItemClass1267;
    using Halves = ItemClass1274;
    using HalfRound = ItemClass1275;
    struct Case {
        const char* name;
        Item* item;
        std::vector<std::pair<int, double>> values;
    };
    // The items are created with the table and each is taken over only when its turn comes in the
    // loop. Leaving the loop early would leak the rest, so the checks inside it are ones that
    // carry on after a failure.
    const Case cases[] = {
        {"radius above the half-width", new Shaped(369), {{Shaped::StartRadius, 250}, {Shaped::EndRadius, 300}}},
        {"negative straight", new Shaped(1), {{Shaped::Straight, -300}}},
        {"opening as wide as the half", new Shaped(314), {{Shaped::FarOpening, 400}, {Shaped::NearOpening, 500}}},
        {"no width", new Shaped(1), {{Shaped::LeftHalf, 0}, {Shaped::RightHalf, 0}, {Shaped::LeftSplit, 50}}},
        {"negative insets", new Halves(369), {{Halves::LeftHalf, -100}, {Halves::LeftStraight, 10}}},
        {"square angles", new Halves(1), {{Halves::LeftStartAngle, 90}, {Halves::RightEndAngle, 90}}},
        {"steep slope", new Halves(1), {{Halves::LeftSlope, 89.9}, {Halves::LeftSplit, 100}}},
        {"negative slope and angle", new Halves(1), {{Halves::RightSlope, -30}, {Halves::LeftStartAngle, -40}}},
        {"no radius", new HalfRound(1), {{HalfRound::Radius, 0}, {HalfRound::SplitPosition, 10}}},
        {"negative straight, square split", new HalfRound(368),
         {{HalfRound::Straight, -50}, {HalfRound::SplitPosition, 50}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item(c.item);
        // The first calculation comes before the overrides, so the refused values go on top of
        // what it sets up.
        item->ensureCalculated();
        for (const auto& [n, value] : c.values)
            item->parameter(n)->value = value;
        // This confirms that the case really is refused; development then goes ahead regardless.
        EXPECT_NE(item->checkDimensions(0), DimensionsValid) << c.name;
        item->developFlatPattern();
        int elements = 0;
        for (Part* part : item->parts)
            for (Island* island : part->islands) {
                ElementIterator it(MaskAllPaths, island);
                // advance reports true once the elements are used up, hence the negation. isValid
                // keeps an empty island out of the loop.
                for (bool more = it.isValid(); more; more = !it.advance()) {
                    ++elements;
                    EXPECT_TRUE(FiniteBodyPoint(it.element()->startPoint())) << c.name;
                }
            }
        EXPECT_LT(elements, 1000) << c.name;
        // The model is built on the item and declared after it, so it is gone before the item is
        // deleted.
        Pattern3d model(item.get());
        item->fillModel(&model);
        for (const Def3DFace* face : model.faces)
            for (const Point3D& corner : face->corners)
                EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z)) << c.name;
        TakeMathError();
    }
}

} // namespace
} // namespace itemtest
