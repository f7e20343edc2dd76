/*
 * Works out a round cap from its parameters: a hood cone above a duct, an inner cone hung below it
 * and struts between, or in the three-cone pattern a third cone meeting the hood at its wide edge.
 * readDimensions turns the parameters into radii, heights and strut measures held in members and
 * builds a piece for each cone that has a size. checkDimensions, developFlatPattern and fillModel
 * each call it first, so none depends on another having run. Development then lays out the cones
 * with their rows of openings, the struts and the duct stub as flat parts.
 */
#include "items/branches/ItemClass1255.h"

#include "items/branches/ConeOpenings.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <vector>

namespace {

// The order matters: readDimensions tells the special strut angles apart by their index, 0 for the
// middle of the range, 1 for its upper limit and 2 for its lower.
const int32_t StrutSpecials1255[] = {553, 358, 357, -1};
const int32_t Order1255[] = {10, 0, 12, 5, 1, 11, 6, 7, 3, 4, 2, 8, 9, 2147483647};
constexpr double AngleTol1255 = 0.01;
constexpr double Unlimited1255 = 2147483647.0;
constexpr int RoundSection1255 = 2;
constexpr int SizeView1255 = 45, LengthView1255 = 9;

} // namespace

ItemClass1255::ItemClass1255(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace places[] = {{HoodDiameter, 490, 201},  {HoodHeight, 120, 120},  {Gap, 170, 197},
                                     {DuctDiameter, 280, 1087}, {StubLength, 100, 1089}, {InnerDiameter, 290, 200},
                                     {InnerHeight, 90, 120},    {InnerEndDiameter, 0, 194},
                                     {StrutAngle, 75, 3, UnitKindPlain}, {StrutWidth, 25, 2412}};
    AddParameterPlaces(*this, places);
    // No struts is a cap of its own: the inner cone and the hood carried otherwise.
    addOption(new IntegerOption(StrutCount, 3, 0, 20, 2415));
    // What the struts add at the duct and at the hood are lengths: in inches they start at the millimetres
    // over 25.
    addOption(LengthInDatabaseUnits(new RangeOption(StrutAddedAtDuct, 25, 0, 100, 2413)));
    addOption(LengthInDatabaseUnits(new RangeOption(StrutAddedAtHood, 25, 0, 100, 2414)));
    // Stored through this because the argument has the same name as the member.
    this->patternNumber = patternNumber;
}

ItemClass1255::~ItemClass1255() = default;

void ItemClass1255::upgradeParameters()
{
    // Each step runs once for an item below its version. The parameters added here go to items of
    // either pattern, and the code further down hides those that the pattern does not use.
    if (parameterSetVersion < 2) {
        const ParameterPlace places[] = {{HoodEndDiameter, 490, 97}, {ThirdLength, 120, 120},
                                         {ThirdEndDiameter, 490, 96}};
        AddParameterPlaces(*this, places);
        addOption(new IntegerOption(PiecesRound, 1, 1, 100, 99));
        parameterSetVersion = 2;
    }
    // The counts of the slots and holes start at 0, so an item brought up from an older version
    // gains no openings until someone asks for them.
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(SlotWidth, 0, 0, Unlimited1255, 1386, UnitKindLength));
        addOption(new RangeOption(SlotLength, 0, 0, Unlimited1255, 1387, UnitKindLength));
        addOption(new IntegerOption(SlotCount, 0, 0, 360, 202));
        addOption(new RangeOption(SlotOffset, 0, 0, Unlimited1255, 1458, UnitKindLength));
        addOption(new RangeOption(InnerHoleDiameter, 0, 0, Unlimited1255, 194, UnitKindLength));
        addOption(new IntegerOption(InnerHoleCount, 0, 0, 360, 202));
        addOption(new RangeOption(InnerHoleOffset, 0, 0, Unlimited1255, 1458, UnitKindLength));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new RangeOption(ThirdHoleDiameter, 0, 0, Unlimited1255, 194, UnitKindLength));
        addOption(new IntegerOption(ThirdHoleCount, 0, 0, 360, 202));
        addOption(new RangeOption(ThirdHoleOffset, 0, 0, Unlimited1255, 1458, UnitKindLength));
        parameterSetVersion = CurrentVersion;
    }
    // This and what follows runs on each call, whatever the version.
    if (Parameter* angle = parameter(StrutAngle))
        angle->setSpecialValues(StrutSpecials1255);
    setParameterLabel(InnerHeight, 3388);
    // The three loops rely on the options of one kind of opening having consecutive numbers, from
    // its size to its offset.
    for (int k = SlotWidth; k <= SlotOffset; ++k)
        if (Option* o = option(k))
            o->group = 1;
    for (int k = InnerHoleDiameter; k <= InnerHoleOffset; ++k)
        if (Option* o = option(k))
            o->group = 2;
    for (int k = ThirdHoleDiameter; k <= ThirdHoleOffset; ++k)
        if (Option* o = option(k))
            o->group = 3;
    // The two layouts hide opposite sets: three cones have no gap or struts to enter, and the
    // other patterns no third cone, slots or pieces round. The inner cone's hole options stay in
    // both.
    const bool three = patternNumber == ThreeConePattern;
    if (three) {
        setParameterLabel(HoodDiameter, 76);
        for (int n : {Gap, StrutAngle, StrutWidth})
            hideParameter(n);
        for (int k : {StrutCount, StrutAddedAtDuct, StrutAddedAtHood})
            hideOption(k);
        setParameterDisplayOrder(Order1255);
    } else {
        for (int n : {HoodEndDiameter, ThirdLength, ThirdEndDiameter})
            hideParameter(n);
        for (int k : {PiecesRound, SlotWidth, SlotLength, SlotCount, SlotOffset, ThirdHoleDiameter, ThirdHoleCount,
                      ThirdHoleOffset})
            hideOption(k);
    }
}

std::vector<double> ItemClass1255::openingAngles(int k, int count)
{
    // A count below 1 gives an empty list, which also keeps the division from meeting zero.
    std::vector<double> angles;
    if (count < 1)
        return angles;
    const double step = 360.0 / count;
    // The first opening stands half a step from the seam at 0 when k and count are both even or
    // both odd, else a quarter step. Two pieces with three openings would get 60, 180 and 300 at
    // half a step, with one right opposite the seam; the quarter step gives 30, 150 and 270. One
    // piece with four openings starts at 22.5.
    const bool quarter = (k % 2 == 0) != (count % 2 == 0);
    const double start = quarter ? step / 4 : step / 2;
    for (int i = 0; i < count; ++i)
        angles.push_back(start + i * step);
    return angles;
}

void ItemClass1255::readDimensions()
{
    // The old pieces go first, so a cone whose size has become 0 ends up null and does not linger
    // with its former shape.
    hood.reset();
    inner.reset();
    third.reset();
    ensureCalculated();
    R0 = parameterValue(HoodDiameter) / 2;
    H0 = parameterValue(HoodHeight);
    G = parameterValue(Gap);
    r3 = parameterValue(DuctDiameter) / 2;
    L4 = parameterValue(StubLength);
    r5 = parameterValue(InnerDiameter) / 2;
    H6 = parameterValue(InnerHeight);
    r7 = parameterValue(InnerEndDiameter) / 2;
    r10 = parameterValue(HoodEndDiameter) / 2;
    L11 = parameterValue(ThirdLength);
    r12 = parameterValue(ThirdEndDiameter) / 2;
    strutWidth = parameterValue(StrutWidth);
    const double count = optionValue(StrutCount);
    // A count outside 1 to 20 is taken as no struts.
    strutCount = count >= 1 && count <= 20 ? int(count) : 0;
    // Cleared on each reading, because the block below is skipped without struts and leaves the
    // length at 0 when it can't be found; development and model take 0 as nothing to draw.
    strutAngle = strutLength = c1 = c2 = 0;
    if (strutCount > 0) {
        // c1 is the flattest strut, from the duct's rim to the hood's edge. With a gap of 170, a
        // hood of 490 and a duct of 280, it rises 170 over 105, about 58.3 degrees.
        c1 = VectorAngle(G, R0 - r3, false, AngleTol1255);
        // The height at which the hood's slope has narrowed to the inner cone's radius. For a hood
        // 120 high and an inner cone of 290 it is 170 + 120 - 71, about 219, so c2 is about 88.7
        // degrees.
        const double underHood = R0 != 0 ? G + H0 - H0 * r5 / R0 : G;
        c2 = VectorAngle(underHood, r5 - r3, false, AngleTol1255);
        const int special = parameterSpecialIndex(StrutAngle);
        double a = special == 1 ? c2 : special == 2 ? c1 : parameterValue(StrutAngle);
        // An angle outside the two limits is not cut to the nearer one but replaced by their
        // middle: 50 between 58.3 and 88.7 becomes 73.5. The same happens to a named limit if c2
        // falls below c1.
        if (special == 0 || a > c2 || a < c1)
            a = (c1 + c2) / 2;
        strutAngle = a;
        // Hands back the angle really used, so that a special or replaced entry can be shown with
        // its value.
        setParameterFallback(StrutAngle, a);
        const double beta = VectorAngle(H0, R0, false, AngleTol1255);
        // sab nears 0 when the strut runs parallel to the hood's slope and would never reach it.
        // With the sizes above and 75 degrees, the length is 176 up to the gap's height and 26.6
        // beyond, about 202.6.
        const double sa = sind(a), sab = sind(180 - a - beta);
        // From the duct's rim up at a to the gap's height, then on to the hood's slope (law of sines).
        if (sa > 0 && std::fabs(sab) > 1e-12)
            strutLength = G / sa + sind(beta) * ((R0 - r3) - G * cosd(a) / sa) / sab;
    }
    // The hood and the third cone both start from the hood's diameter, so they meet at that edge.
    // A cone without a diameter or height is not built, and its users test for null.
    if (R0 != 0 && H0 != 0)
        hood = std::make_unique<RoundBranchPiece>(this, 2 * R0, 2 * r10, H0, 0, 0, 0, 0, 1, 0, 90);
    if (r5 != 0 && H6 != 0)
        inner = std::make_unique<RoundBranchPiece>(this, 2 * r5, 2 * r7, H6, 0, 0, 0, 0, 1, 0, 90);
    if (R0 != 0 && L11 != 0)
        third = std::make_unique<RoundBranchPiece>(this, 2 * R0, 2 * r12, L11, 0, 0, 0, 0, 1, 0, 90);
}

bool ItemClass1255::fitsInOnePiece(RoundBranchPiece& cone, int seam)
{
    // A cylinder unrolls into a rectangle: nothing to overlap.
    if (!cone.cone)
        return true;
    // phi is the angle between the cone's axis and its side, and the slant and the two sector
    // radii follow from it. A hood of 490 closing to a point over 120 has phi about 63.9, slant
    // and outer radius 272.8 and inner radius 0.
    const double big = std::max(cone.r1, cone.r2), small = std::min(cone.r1, cone.r2);
    const double phi = VectorAngle(big - small, cone.L, false, AngleTol1255);
    const double slant = cone.L / cosd(phi);
    const double innerRadius = sind(phi) == 0 ? 0 : small / sind(phi);
    const double outerRadius = innerRadius + slant;
    if (!(outerRadius > 0))
        return false;
    // The wide end's girth laid on the outer arc gives the sector's sweep: 360 * 245 / 272.8 is
    // about 323.3 degrees, which leaves 36.7 for the seam.
    const double sweep = 360 * big / outerRadius;
    // The seam's two allowances beside the radial edges, where they stand closest: at the small end's arc,
    // or for a cone closing to a point at its rim (the allowance is bevelled off towards the apex).
    const double at = innerRadius > 0 ? innerRadius : outerRadius;
    // Each allowance is turned into the angle it takes up at that radius; 10 at a radius of 272.8
    // is about 2.1 degrees. The remainder must be strictly larger than both together.
    const double taken = VectorAngle(seamValue0(seam), at, false, AngleTol1255) +
                         VectorAngle(seamValue1(seam), at, false, AngleTol1255);
    return 360 - sweep > taken;
}

int ItemClass1255::checkDimensions(int)
{
    // A later failure overwrites an earlier one, so the last parameter out of range is the one
    // reported.
    int answer = DimensionsValid;
    for (int n = HoodDiameter; n <= DuctDiameter; ++n)
        if (!parameterInRange(n, unitScale(), Unlimited1255))
            answer = n;
    // From the stub's length on, 0 is allowed and leaves the part out, while the dimensions in the
    // loop before must reach at least unitScale(). Both loops count on the enum's order.
    for (int n = StubLength; n <= StrutWidth; ++n)
        if (!parameterInRange(n, 0, Unlimited1255))
            answer = n;
    if (answer != DimensionsValid)
        return answer;
    // The pieces are built once the ranges have passed, since the fit test below needs their
    // radii.
    readDimensions();
    for (RoundBranchPiece* cone : {hood.get(), third.get(), inner.get()})
        if (cone && !fitsInOnePiece(*cone, 1))
            return DimensionsDoNotFit;
    return DimensionsValid;
}

// Places count copies of an opening round a developed cone. The island is moved or turned in
// place, so the caller must hand over a new one for each row.
void ItemClass1255::addOpenings(RoundBranchPiece& cone, Island& island, double distance, int count, int k)
{
    if (cone.cone) {
        // The sector's centre is the origin, so the opening is set outward along -x, the distance
        // beyond the inner arc; addJoinOutline is then given the angle of each one.
        island.move(Point3(-cone.innerRadius - distance, 0));
        for (double a : openingAngles(k, count))
            cone.addJoinOutline(island, a, 1);
        return;
    }
    // A cylinder unrolls into its girth (along x from the seam) by its length, its second end along y = 0:
    // each opening stands the distance up from that end, the girth's share of its angle along.
    const double girth = Pi * cone.D1;
    // The outline was drawn with its outward direction along -x; the turn points it along +y, up
    // from the cylinder's end.
    island.rotate(Point3(), -90);
    // Every opening needs its own shift from the same start, so a copy is moved and the original
    // stays put. On a diameter of 490 the girth is about 1539, and an opening at 22.5 degrees
    // lands about 96 along.
    for (double a : openingAngles(1, count)) {
        std::unique_ptr<Island> copy(island.clone());
        copy->move(Point3(girth * a / 360, distance));
        cone.addJoinOutline(*copy, a, 1);
    }
}

void ItemClass1255::developFlatPattern()
{
    // The check is not run here; each cone is tested on its own, so one that does not fit is left
    // out while the other parts are still drawn.
    readDimensions();
    resetParts(1);
    const bool three = patternNumber == ThreeConePattern;
    // Splitting into pieces applies to the hood and the third cone; an inactive or out-of-range
    // option counts as one piece.
    const double pieces = isOptionActive(PiecesRound) ? optionValue(PiecesRound) : 1;
    const int k = pieces >= 1 && pieces <= 100 ? int(pieces) : 1;
    // The least distance of an opening from the edge, so that an offset of 0 does not put its
    // outline exactly on the cut line.
    const double tol = 0.00004 * unitScale();
    auto develop = [&](RoundBranchPiece& cone, int endA, int endB, int splits) {
        Passer passer;
        passer.addInt1(endA);
        passer.addInt1(endB);
        passer.addInt2(1);
        cone.setSeamAngles(0, splits);
        cone.develop(&passer, diameterRowValue(std::max(cone.D1, cone.D2)), nullptr, 0);
    };
    // A cone whose sector would overlap itself is refused by the check and not drawn.
    auto drawable = [&](RoundBranchPiece* cone) { return cone && fitsInOnePiece(*cone, 1); };
    if (drawable(hood.get())) {
        // In the three-cone pattern the hood and the third cone use the same end number 2 where
        // they meet, with 1 and 3 for their free ends. Elsewhere no end is numbered.
        develop(*hood, three ? 2 : 0, three ? 1 : 0, k);
        hood->regroupParts();
        hood->copyPiecesToOwner();
    }
    if (drawable(third.get())) {
        develop(*third, three ? 2 : 0, three ? 3 : 0, k);
        const int slots = int(optionValue(SlotCount));
        const double w = optionValue(SlotWidth), q = optionValue(SlotLength);
        // A slot narrower than it is long has straight sides of q - w; with w above q that length
        // would turn negative, so such a slot is not cut.
        if (slots > 0 && w > 0 && w <= q) {
            // The slot: its flat end on the pen, its round end q - w / 2 further out.
            third->beginLooseIsland(IslandInner);
            third->beginPath(LeftSide, CutLayer);
            // With w = 10 and q = 30 the path starts at (0, 5), runs 20 outward, turns round an
            // arc of radius 5 to (-20, -5), runs back to (0, -5) and closes with a line of 10.
            third->moveBy(0, w / 2);
            third->lineByPolar(q - w, 180);
            third->arcBy(w / 2, 90, 270, 0);
            third->lineByPolar(q - w, 0);
            third->lineByPolar(w, 90);
            third->finishPath();
            third->finishLooseIsland(0);
            std::unique_ptr<Island> slot(third->takeLooseIsland());
            if (slot)
                addOpenings(*third, *slot, std::max(optionValue(SlotOffset), tol), slots, k);
        }
        const int holes = int(optionValue(ThirdHoleCount));
        const double d = optionValue(ThirdHoleDiameter);
        // The hole is placed by its centre, so half its diameter is added and the offset is kept
        // to its near edge: an offset of 20 and a diameter of 10 give 25. The slot needs no such
        // share, as its flat end is where it is placed.
        if (holes > 0) {
            std::unique_ptr<Island> hole(LooseRoundOpening(*third, d, 0));
            if (hole)
                addOpenings(*third, *hole, std::max(optionValue(ThirdHoleOffset), tol) + d / 2, holes, k);
        }
        // Regrouping and copying to the owner come last, so that the slots and holes go along with
        // the pieces.
        third->regroupParts();
        third->copyPiecesToOwner();
    }
    if (drawable(inner.get())) {
        // The inner cone is made in one piece whatever PiecesRound says, so its openings are
        // spread with k = 1 and no regrouping follows.
        develop(*inner, 0, 0, 1);
        const int holes = int(optionValue(InnerHoleCount));
        const double d = optionValue(InnerHoleDiameter);
        if (holes > 0) {
            std::unique_ptr<Island> hole(LooseRoundOpening(*inner, d, 0));
            if (hole)
                addOpenings(*inner, *hole, std::max(optionValue(InnerHoleOffset), tol) + d / 2, holes, 1);
        }
        inner->copyPiecesToOwner();
    }
    if (strutCount > 0 && strutWidth > 0 && strutLength > 0) {
        // The strip is longer than the strut's clear length by what is added at both ends: 25 +
        // 202.6 + 25 is about 252.6.
        const double run = optionValue(StrutAddedAtDuct) + strutLength + optionValue(StrutAddedAtHood);
        for (int i = 0; i < strutCount; ++i)
            drawRectanglePart(strutWidth, run);
    }
    // The duct stub is unrolled into a rectangle of its length by its girth; a length of 100 on a
    // diameter of 280 gives 100 by about 880.
    if (r3 > 0 && L4 > 0)
        drawRectanglePart(L4, 2 * Pi * r3);
}

void ItemClass1255::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const bool three = patternNumber == ThreeConePattern;
    // The cone pieces are built along +x and stood on the cap's axis (+y) or hung from it: turned about z,
    // their start at the height given.
    const double innerTop = R0 != 0 ? G + H0 - H0 * r5 / R0 : G;
    struct Placed {
        RoundBranchPiece* cone;
        double y, direction;
        int endA, endB;
    };
    // The hood rises from the gap's height, and the third cone hangs from the same height. The
    // inner cone hangs from where its wide edge just touches the hood's slope, about 219 in the
    // example of readDimensions.
    const Placed placed[] = {{hood.get(), G, 90, three ? 2 : 0, three ? 1 : 0},
                             {inner.get(), innerTop, 270, 0, 0},
                             {third.get(), G, 270, three ? 2 : 0, three ? 3 : 0}};
    const int ns = segmentSetting();
    for (const Placed& p : placed) {
        if (!p.cone)
            continue;
        if (p.cone->D2 == 0 && p.cone->D1 > 0) {
            // Closing to a point: its faces meet at the apex (the cone piece's model would leave a small
            // round hole there).
            const double r = p.cone->D1 / 2, apex = p.y + (p.direction == 90 ? 1 : -1) * p.cone->L;
            // The last two corners of each face are both the apex, so the four-cornered face
            // becomes a triangle; ns of them close the round.
            for (int i = 0; i < ns; ++i) {
                const double a = 360.0 * i / ns, b = 360.0 * (i + 1) / ns;
                const Point3D rimA(r * cosd(a), p.y, r * sind(a)), rimB(r * cosd(b), p.y, r * sind(b));
                model->addQuadFace(rimA, rimB, Point3D(0, apex, 0), Point3D(0, apex, 0), 7, 0, 0, 0);
            }
            continue;
        }
        model->beginGroup();
        // The turn by 90 takes x to y, while 270 takes x to -y. A hanging piece therefore starts
        // at -y, so that both kinds end up at the height p.y.
        p.cone->buildModel(Point3D(p.direction == 90 ? p.y : -p.y, 0, 0), 0, p.endA, p.endB);
        model->endGroup();
        model->rotateGroup(Point3D(), 0, 0, p.direction);
    }
    const double us = unitScale();
    // A stub of length 0 is still shown as a very short ring, so that the duct's rim remains
    // visible in the model.
    if (r3 > 0)
        model->addRoundRun(L4 > 0 ? L4 : 0.04 * us, Point3D(), 2 * r3, 180, segmentSetting(), 0, 0, 0, 0, 0);
    if (strutCount > 0 && strutLength > 0 && strutWidth > 0) {
        const double a = strutAngle, w = strutWidth / 2;
        for (int i = 0; i < strutCount; ++i) {
            // The strut starts on the duct's rim and ends on the hood's slope: at 75 degrees and
            // 202.6 long it reaches radius 192.4 and height 195.7. It is a flat strip without
            // thickness, later turned about the cap's axis; three struts stand at 0, 120 and 240.
            const Point3D foot(r3, 0, 0), top(r3 + strutLength * cosd(a), strutLength * sind(a), 0);
            model->beginGroup();
            model->addQuadFace(foot.plusZ(-w), top.plusZ(-w), top.plusZ(w), foot.plusZ(w), 15, 0, 0, 0);
            model->endGroup();
            model->rotateGroup(Point3D(), 0, i * 360.0 / strutCount, 0);
        }
    }
    // The labels belong to the first pass alone, so the second one stops here.
    if (secondPass)
        return;
    model->annotateDimension(HoodDiameter, Point3D(0, G, 0), SizeView1255, 0, 0);
    model->annotateDimension(DuctDiameter, Point3D(), SizeView1255, 0, 0);
    model->annotateDimension(StubLength, Point3D(r3, -L4 / 2, 0), LengthView1255, 0, 0);
    if (!three)
        model->annotateDimension(InnerDiameter, Point3D(0, innerTop, 0), SizeView1255, 0, 0);
    model->annotateDimension(HoodHeight, Point3D(0, G + H0 / 2, 0), LengthView1255, 0, 0);
    if (isParameterActive(Gap))
        model->annotateDimension(Gap, Point3D(R0, G / 2, 0), LengthView1255, 0, 0);
    // The three marks stand at the edge shared by hood and third cone, at the hood's top and at
    // the third cone's lower end.
    if (three)
        for (const Point3D& at : {Point3D(0, G, 0), Point3D(0, G + H0, 0), Point3D(0, G - L11, 0)})
            model->annotateConnector(at, SizeView1255, 0, 1, 0);
}

void ItemClass1255::declareConnectors()
{
    // Outside the three-cone pattern the cap declares no connectors, just one seam.
    if (patternNumber != ThreeConePattern) {
        declareSeam(0, 0, "");
        return;
    }
    declareConnector(HoodDiameter, HoodDiameter, RoundSection1255, -1, "", 1);
    declareConnectorMode3(HoodEndDiameter, HoodEndDiameter, RoundSection1255, -1, "");
    declareConnector(ThirdEndDiameter, ThirdEndDiameter, RoundSection1255, -1, "", 1);
    declareSeam(1, 3, "");
}
