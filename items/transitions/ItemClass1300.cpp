/*
 * Assembles a branching fitting from up to three components side by side on one main end: leg 1
 * and leg 2, both radius elbows, and a middle offset piece. readDimensions divides the main width
 * among them, builds them afresh and has placeComponents set their origins; the development, the
 * check and the model each start with it. Leg 1 is kept in the same unturned frame as leg 2 and is
 * turned over or mirrored when it is used. The numbering of the ends has to agree with the order
 * in declareConnectors.
 */
#include "items/transitions/ItemClass1300.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularRadiusElbow.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// These numbers are the positions in the constructor's addDimensions list, 24 in both, so an entry
// added in one place must be added at the same position in the other. declareConnectors also uses
// three of them as plain numbers.
enum : int {
    BreechesWidth, BreechesDepth, BreechesShare2, BreechesShare1, MiddleWidth, MiddleDepth, Leg1Width, Leg1Depth,
    Leg2Width, Leg2Depth, Leg1Offset, Leg2Offset, MiddleOffset, MiddleAcross, MiddleLength, Leg1Radius, Leg2Radius,
    Leg1Angle, Leg2Angle, Leg1MainStraight, Leg2MainStraight, MiddleStraight, Leg1OutletStraight,
    Leg2OutletStraight
};
enum : int { Leg1Form, Leg2Form, NotchSizeA, NotchSizeB, NotchValueA, NotchValueB, BreechesGap };

const int32_t LegForms[] = {69, 70, 35, -1};
const int32_t DepthOffsetNames[] = {1121, 1122, 837, -1};
const int32_t AcrossNames[] = {1123, 1124, 837, -1};
constexpr int32_t BreechesGapLabel = 10860;
constexpr int SizeViews = 9, DepthViews = 36, LineStyle = 9, LineViews = 2;
// The points of a side of the offset's walls (RectangularRadiusOffset::wallSide).
enum : int { SideEnd1, SideCollarEnd, SideMiddle1, SideArc1End, SideArc2Start, SideMiddle2, SideArc2End, SideEnd2 };

Point3D Mid(const Point3D& a, const Point3D& b)
{
    return a.plusPoint(b).scaled(0.5);
}

// A plan arc, counter-clockwise from start to end degrees, with its end points.
struct PlanArc {
    std::unique_ptr<ArcElement> arc;
    Point3 ends[2];
    // The ends are kept beside the arc so that ArcsMeet can tell a shared end from a crossing.
    PlanArc(const Point3& c, double r, double start, double end)
        : arc(std::make_unique<ArcElement>(c.x, c.y, r, start, end, 0)),
          ends{Point3(c.x + r * cosd(start), c.y + r * sind(start)), Point3(c.x + r * cosd(end), c.y + r * sind(end))}
    {
    }
};

// Two arcs that cross or touch anywhere but at an end they share.
bool ArcsMeet(PlanArc& a, PlanArc& b, double tolerance)
{
    Point3 points[2];
    const int n = a.arc->intersect(*b.arc, &points[0], &points[1], 1);
    // A meeting point is excused when it lies within the tolerance of an end of both arcs.
    // Touching the end of one arc in the middle of the other still counts as a meeting.
    for (int i = 0; i < std::min(n, 2); ++i) {
        bool atEnd = false;
        for (const Point3& e : a.ends)
            for (const Point3& f : b.ends)
                if (std::hypot(points[i].x - e.x, points[i].y - e.y) <= tolerance &&
                    std::hypot(points[i].x - f.x, points[i].y - f.y) <= tolerance)
                    atEnd = true;
        if (!atEnd)
            return true;
    }
    return false;
}

} // namespace

ItemClass1300::ItemClass1300(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{2, 700},   {1329, 400}, {3570, 250}, {3571, 250}, {0, 200},   {1330, 400},
                   {210, 250}, {211, 400},  {208, 250},  {209, 400},  {1705, 0},  {1706, 0},
                   {3572, 0},  {3573, 100}, {197, 600},  {215, 150},  {214, 150}, {1182, 90, UnitKindPlain},
                   {1183, 90, UnitKindPlain}, {216, 0}, {217, 0},     {4, 0},     {77, 0}, {119, 0}});
    addOption(new ChoiceOption(Leg1Form, 0, 1325, LegForms));
    addOption(new ChoiceOption(Leg2Form, 0, 1326, LegForms));
    addOption(new RangeOption(NotchSizeA, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchSizeB, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(NotchValueA, 30, 10, 60, 60));
    addOption(new IntegerOption(NotchValueB, 30, 10, 90, 61));
    addOption(new RangeOption(BreechesGap, 0, 0, 100, 1343, UnitKindPlain));
    this->patternNumber = patternNumber;
}

ItemClass1300::~ItemClass1300() = default;

void ItemClass1300::upgradeParameters()
{
    if (patternNumber == NoLeg1Pattern) {
        for (int n : {BreechesShare1, Leg1Width, Leg1Depth, Leg1Offset, Leg1Radius, Leg1Angle, Leg1OutletStraight})
            hideParameter(n);
        hideOption(Leg1Form);
    } else if (patternNumber == NoMiddlePattern) {
        for (int n : {BreechesShare1, MiddleWidth, MiddleDepth, MiddleOffset, MiddleAcross, MiddleLength,
                      MiddleStraight})
            hideParameter(n);
    }
    // This and the option settings below run for every pattern on each call, since nothing here
    // depends on a stored version.
    for (int n : {Leg1Offset, Leg2Offset, MiddleOffset})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(DepthOffsetNames);
    if (Parameter* p = parameter(MiddleAcross))
        p->setSpecialValues(AcrossNames);
    setOptionSpecialValue(NotchSizeA);
    setOptionSpecialValue(NotchSizeB);
    // The gap's number is the colour table's too: files keep it, and every load names the row anew.
    setOptionLabel(BreechesGap, BreechesGapLabel);
}

int ItemClass1300::leg2End() const
{
    // The ends are numbered main, leg 1, leg 2, middle, without holes: leg 2 is end 3, or end 2
    // when leg 1 is absent.
    return 2 + (isParameterActive(Leg1Width) ? 1 : 0);
}

int ItemClass1300::middleEnd() const
{
    // The middle comes last: end 4 with both legs, 3 with one, 2 with none.
    return 4 - (isParameterActive(Leg1Width) ? 0 : 1) - (isParameterActive(Leg2Width) ? 0 : 1);
}

void ItemClass1300::readDimensions()
{
    // The old components go first. One whose width or depth has since become zero is not rebuilt
    // below, and would otherwise remain with its former sizes.
    leg1.reset();
    leg2.reset();
    middle.reset();
    ensureCalculated();
    W = parameterValue(BreechesWidth);
    D = parameterValue(BreechesDepth);
    gap = optionValue(BreechesGap);
    const double W1 = parameterValue(Leg1Width), D1 = parameterValue(Leg1Depth);
    const double W2 = parameterValue(Leg2Width), D2 = parameterValue(Leg2Depth);
    const double Wm = parameterValue(MiddleWidth), Dm = parameterValue(MiddleDepth);
    J1 = specialValueOffset(Leg1Offset, D, D1);
    J2 = specialValueOffset(Leg2Offset, D, D2);
    Jm = specialValueOffset(MiddleOffset, D, Dm);

    S2 = parameterValue(BreechesShare2);
    S1 = parameterValue(BreechesShare1);
    Sm = 0;
    const bool has1 = W1 > 0 && D1 > 0, has2 = W2 > 0 && D2 > 0, hasMiddle = Wm > 0 && Dm > 0;
    // With a middle, it takes what the legs leave: a width of 700 with shares of 250 and 250
    // leaves 200. With two legs alone, a leg 1 share above zero wins and leg 2 is recalculated:
    // 300 of 700 makes leg 2 400, whatever was entered for it. This comes before the gap is taken
    // off, because the shares must first add up to the full width; a gap of 10 then turns 250,
    // 200, 250 into 245, 190, 245.
    if (hasMiddle) {
        Sm = W - (has1 ? S1 : 0) - (has2 ? S2 : 0);
    } else if (has1 && has2) {
        if (S1 <= 0)
            S1 = W - S2;
        else
            S2 = W - S1;
    }
    // Each share gives half the gap to every neighbour.
    S2 -= gap / 2;
    S1 -= gap / 2;
    Sm -= (has1 ? gap / 2 : 0) + (has2 ? gap / 2 : 0);
    // Measured against the middle's share after the gap is taken off, since that is the width its
    // main end really has.
    Xo = specialValueOffset(MiddleAcross, Sm, Wm);

    // A notch size that isn't given is passed on as -1.
    auto notchSize = [&](int k) { return isGiven(optionValue(k)) ? optionValue(k) : -1.0; };
    const NotchElement notchA(notchSize(NotchSizeA), optionValue(NotchValueA), 1, 1);
    const NotchElement notchB(notchSize(NotchSizeB), optionValue(NotchValueB), 1, 1);
    auto block = [&](Passer& passer, int end) {
        passer.addInt1(1);
        passer.addInt1(end);
        passer.addInt2(1);
        passer.addObject(&notchA);
        passer.addObject(&notchB);
    };
    const bool form1 = isOptionActive(Leg1Form), form2 = isOptionActive(Leg2Form);
    // Choice 1 raises the first of the elbow's two form flags, choice 2 the second, and 0 neither.
    // An inactive option counts as 0.
    const int choice1 = form1 ? int(optionValue(Leg1Form)) : 0, choice2 = form2 ? int(optionValue(Leg2Form)) : 0;
    // A component exists when both its width and its depth are above zero; otherwise its pointer
    // stays null, which is what the other methods test. The depth offset passed for leg 1 is what
    // remains on the other side: D 400, D1 300 and J1 20 give 80.
    if (has1) {
        Passer passer;
        block(passer, leg1End());
        // Leg 1 is the elbow turned over: its depth offset is measured from the other face.
        leg1 = std::make_unique<RectangularRadiusElbow>(
            this, S1, D, W1, D1, parameterValue(Leg1Angle), parameterValue(Leg1Radius),
            parameterValue(Leg1MainStraight), parameterValue(Leg1OutletStraight), D - D1 - J1, -1, choice1 == 1 ? 1 : 0,
            choice1 == 2 ? 1 : 0, &passer);
    }
    if (has2) {
        Passer passer;
        block(passer, leg2End());
        leg2 = std::make_unique<RectangularRadiusElbow>(
            this, S2, D, W2, D2, parameterValue(Leg2Angle), parameterValue(Leg2Radius),
            parameterValue(Leg2MainStraight), parameterValue(Leg2OutletStraight), J2, -1, choice2 == 1 ? 1 : 0,
            choice2 == 2 ? 1 : 0, &passer);
    }
    // The piece takes its sideways offset from the opposite side as well: a share of 200, an
    // outlet of 150 and Xo 20 give 30.
    if (hasMiddle) {
        Passer passer;
        block(passer, middleEnd());
        // The middle starts its offset where the legs' heels start theirs.
        const double start = std::max(leg1 ? leg1->extension1 : 0.0, leg2 ? leg2->extension1 : 0.0);
        middle = std::make_unique<RectangularRadiusOffset>(this, Sm, D, Wm, Dm, parameterValue(MiddleLength), start,
                                                           parameterValue(MiddleStraight), Sm - Wm - Xo, Jm, -1, -1,
                                                           &passer, 0);
    }
    // Placing needs the final shares and each elbow's collar1, so it comes after all three have
    // been built.
    placeComponents();
}

void ItemClass1300::placeComponents()
{
    // Both legs are placed on the -x side; leg 1 reaches +x when it is turned over. Without a gap,
    // shares of 250 and a middle of 200 put either leg at x = -225, so that its main end runs from
    // -350 to -100, where the middle begins. Raising the origin by collar1 leaves room for the
    // collar below it.
    if (leg1)
        leg1->origin = Point3D(-(gap + Sm + S1) / 2, leg1->collar1, 0);
    if (leg2)
        leg2->origin = Point3D(-(gap + S2 + Sm) / 2, leg2->collar1, 0);
    if (middle)
        middle->origin = Point3D();
}

void ItemClass1300::developFlatPattern()
{
    readDimensions();
    // The parts are reset once, before the first component: a reset inside the loop would drop the
    // pieces already copied.
    resetParts(1);
    for (RectangularRadiusElbow* leg : {leg1.get(), leg2.get()})
        if (leg) {
            leg->develop(1, 0);
            leg->copyPiecesToOwner();
        }
    if (middle) {
        middle->develop();
        middle->copyPiecesToOwner();
    }
}

// A component that refuses its sizes refuses the breeches; so does a leg whose heel runs into the middle's
// heels on its side (leg 2 against side wall a, leg 1 against side wall b), met anywhere but at an end
// the two arcs share.
int ItemClass1300::checkDimensions(int)
{
    readDimensions();
    for (RectangularRadiusElbow* leg : {leg1.get(), leg2.get()})
        if (leg && !leg->isValid())
            return DimensionsRefused;
    // Without a middle there are no side heels to run into, so the elbows' own verdict decides.
    if (!middle)
        return DimensionsValid;
    if (middle->overlap || middle->wallsRefused())
        return DimensionsRefused;
    // Scaled with the units, so that the same fitting gives the same answer in any of them.
    const double tolerance = 0.0004 * unitScale();
    // The middle's plan turned by 90 degrees about its base point: along the fitting becomes +y.
    const Point3D R = middle->origin;
    // It has to match the quarter turn that fillModel gives the middle, or the heels would be
    // compared in a position the fitting doesn't have. A point at (100, 0) goes to (0, 100).
    auto turned = [&](const Point3D& p) { return Point3(R.x - (p.y - R.y), R.y + (p.x - R.x)); };
    auto middleHeels = [&](int wallB) {
        std::vector<PlanArc> arcs;
        const std::vector<Point3D> side = middle->wallSide(wallB, 0);
        // A side has two bends, each given by three successive points: 1 to 3 and 4 to 6. A wall
        // without sweep is straight and adds no arc. PlanArc wants its angles counter-clockwise,
        // so a clockwise bend has its ends exchanged.
        for (int from : {int(SideCollarEnd), int(SideArc2Start)}) {
            Point3 centre;
            double radius = 0, start = 0, end = 0;
            bool clockwise = false;
            if (middle->walls[wallB].sweep > 0 &&
                ArcThroughThreePoints(turned(side[size_t(from)]), turned(side[size_t(from + 1)]),
                                      turned(side[size_t(from + 2)]), centre, radius, start, end, clockwise))
                arcs.emplace_back(centre, radius, clockwise ? end : start, clockwise ? start : end);
        }
        return arcs;
    };
    // A leg's heel arc in the plan: leg 2 turns towards -x from 0 to its angle, leg 1 is its mirror image.
    auto legHeel = [&](const RectangularRadiusElbow& leg, bool mirrored) {
        // The origin already stands at collar1, so adding extension1 - collar1 puts the centre at
        // y = extension1. In x the arc starts at the leg's edge next to the middle: -225 + 125 =
        // -100 without a gap, the middle's own corner, which is why shared ends are excused. At 90
        // degrees leg 2 covers 0 to 90 and leg 1, mirrored, 90 to 180.
        const double s1 = leg.extension1 - leg.collar1;
        const Point3 centre(leg.origin.x + leg.w1 / 2 - leg.heelRadius, leg.origin.y + s1);
        if (mirrored)
            return PlanArc(Point3(-centre.x, centre.y), leg.heelRadius, 180 - leg.angle, 180);
        return PlanArc(centre, leg.heelRadius, 0, leg.angle);
    };
    const struct {
        RectangularRadiusElbow* leg;
        int wallB;
    } sides[] = {{leg2.get(), 0}, {leg1.get(), 1}};
    for (const auto& side : sides) {
        // A heel without a radius has no arc to compare.
        if (!side.leg || side.leg->heelRadius <= 0)
            continue;
        PlanArc heel = legHeel(*side.leg, side.wallB == 1);
        for (PlanArc& arc : middleHeels(side.wallB))
            if (ArcsMeet(heel, arc, tolerance))
                return DimensionsRefused;
    }
    return DimensionsValid;
}

void ItemClass1300::fillModel(Pattern3d* model)
{
    // The sizes are read before the model is tested, so a call without a model still leaves fresh
    // components behind.
    readDimensions();
    if (!model)
        return;
    const Point3D O;
    struct LegDims {
        int share, width, depth, angle, outletStraight, mainStraight, radius, offset;
    };
    const LegDims dims1 = {BreechesShare1, Leg1Width, Leg1Depth, Leg1Angle, Leg1OutletStraight, Leg1MainStraight,
                           Leg1Radius, Leg1Offset};
    const LegDims dims2 = {BreechesShare2, Leg2Width, Leg2Depth, Leg2Angle, Leg2OutletStraight, Leg2MainStraight,
                           Leg2Radius, Leg2Offset};
    auto buildLeg = [&](RectangularRadiusElbow& leg, const LegDims& d, int end, bool turnedOver) {
        // Each leg is built in a pattern of its own, so that the turn moves this leg and its
        // dimensions and nothing already in the model.
        Pattern3d local(this);
        local.beginGroup();
        const Point3D base = leg.origin;
        leg.buildModel(base, 0, 0, end, &local);
        // The second pass repeats the solid geometry but not the dimensions and connector marks.
        if (!secondPass) {
            // Along the throat, points 0 and 1 bound the main straight, 3 and 4 the outlet
            // straight, and 2 lies on the bend between them.
            const RectangularRadiusElbow::FaceOutline top = leg.face(0), bottom = leg.face(1);
            local.annotateDimension(d.share, Mid(top.throat.front(), top.heel.front()), SizeViews, 0, 0);
            local.annotateDimension(d.width, Mid(top.throat.back(), top.heel.back()), SizeViews, 0, 0);
            local.annotateDimension(d.depth, Mid(top.heel.back(), bottom.heel.back()), DepthViews, 0, 0);
            local.annotateDimension(d.angle, Point3D(base.x - leg.w1 / 2 - leg.r, base.y, base.z), SizeViews, 0, 0);
            local.annotateDimension(d.outletStraight, Mid(top.throat[3], top.throat[4]), SizeViews, 0, 0);
            local.annotateDimension(d.mainStraight, Mid(top.throat[0], top.throat[1]), SizeViews, 0, 0);
            local.annotateDimension(d.radius, top.throat[2], SizeViews, 0, 0);
            local.annotateDimension(d.offset, top.heel.back(), DepthViews, 0, 0);
            const Point3D outletTop = Mid(top.throat.back(), top.heel.back());
            const Point3D outlet = Mid(outletTop, Mid(bottom.throat.back(), bottom.heel.back()));
            local.annotateConnector(outlet, SizeViews, 0, turnedOver ? 1 : -1, turnedOver ? 2 : 1);
        }
        local.endGroup();
        // Leg 1 is the elbow turned over about the main end's centre line: it leaves towards +x.
        if (turnedOver)
            local.rotateGroup(O, 0, 180, 0);
        model->append(local);
    };
    if (leg1)
        buildLeg(*leg1, dims1, leg1End(), true);
    if (leg2)
        buildLeg(*leg2, dims2, leg2End(), false);
    if (middle) {
        Pattern3d local(this);
        local.beginGroup();
        const Point3D R = middle->origin;
        middle->buildModel(R, 0, 0, middleEnd(), &local);
        if (!secondPass) {
            const double Wm = middle->w2, Dm = middle->d2, Lm = middle->length, Em = middle->collar2;
            const std::vector<Point3D> a = middle->wallSide(0, 0), b = middle->wallSide(1, 1);
            const Point3D V = Mid(a[SideEnd2], b[SideEnd2]);
            local.annotateDimension(MiddleWidth, V.plus(0, 0, -Dm / 2), SizeViews, 0, 0);
            local.annotateDimension(MiddleDepth, V.plusY(Wm / 2), DepthViews, 0, 0);
            local.addLine(R, R.plusX(Lm), LineViews, LineStyle);
            local.annotateDimension(MiddleLength, R.plusX(Lm / 2), SizeViews, 0, 0);
            local.annotateDimension(MiddleStraight, a[SideEnd2].minusX(Em / 2), SizeViews, 0, 0);
            local.annotateDimension(MiddleAcross, V.plusY(middle->walls[0].offset / 2), SizeViews, 0, 0);
            local.annotateDimension(MiddleOffset, V.plus(0, 0, (Jm + Dm) / 2), DepthViews, 0, 0);
            local.annotateConnector(V, SizeViews, 0, -1, 0);
        }
        local.endGroup();
        // The offset piece is built along x; a quarter turn about its base point stands it along
        // y, beside the legs.
        local.rotateGroup(R, 0, 0, 90);
        model->append(local);
    }
    if (!secondPass) {
        model->annotateDimension(BreechesWidth, O, SizeViews, 0, 0);
        model->annotateDimension(BreechesDepth, O.plusX(W / 2), DepthViews, 0, 0);
        model->annotateConnector(O, SizeViews, 0, 1, 0);
    }
    // The main end's connector on a run of no length at its centre.
    Point3D centre;
    // The origin lies midway across the main end just when both sides are equal, so the centre is
    // found from a leg's outer edge. Two legs of 300 and 400 without a gap put leg 1 at x = -150,
    // and 150 + 150 - 350 gives a centre at -50. Leg 1's sign is changed because its origin is the
    // one before the turn.
    if (leg1)
        centre = Point3D(-leg1->origin.x + S1 / 2 - W / 2, 0, 0);
    else if (leg2)
        centre = Point3D(leg2->origin.x - S2 / 2 + W / 2, 0, 0);
    model->addRectangularRun(0, centre, W, D, 180, 3, 0, 0.0, 1, 0);
}

void ItemClass1300::declareConnectors()
{
    declareConnector(BreechesWidth, BreechesDepth, 1, -1, "", 1);
    int outlets = 0;
    // The order must stay leg 1, leg 2, middle, as leg2End and middleEnd count on it. The third
    // number is the parameter of that outlet's straight: 22, 23 and 21 are Leg1OutletStraight,
    // Leg2OutletStraight and MiddleStraight, and have to follow if the enum changes.
    const int pairs[][3] = {{Leg1Width, Leg1Depth, 22}, {Leg2Width, Leg2Depth, 23}, {MiddleWidth, MiddleDepth, 21}};
    for (const auto& p : pairs)
        if (isParameterActive(p[0])) {
            declareConnector(p[0], p[1], 1, p[2], "", 1);
            ++outlets;
        }
    // The main end counts as one, so three active outlets give 4 here and two give 3.
    declareSeam(0, 1 + outlets, "");
}
