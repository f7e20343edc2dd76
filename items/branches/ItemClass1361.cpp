#include "items/branches/ItemClass1361.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <cmath>
#include <vector>

namespace {

const int32_t MainPieceChoices1361[] = {1131, 990, 991, -1};
const int32_t BranchPieceChoices1361[] = {1132, 990, 991, -1};
const int32_t Allowances1361[] = {113, 114, 115, -1};
const int32_t CentredName1361[] = {837, -1};
const int32_t SeamNames1361[] = {1471, 1472, 160, 2346, 2347, -1};
constexpr int OvalSection1361 = 3;
// The oval run's seam codes: where a round part begins, the middle of a flat, the middle of a round part.
constexpr double SeamAtRound1361 = 1000, SeamMidFlat1361 = 1001, SeamMidRound1361 = 1002;
constexpr int EndView1361 = 45, MarkView1361 = 9;
// The branch's end connector and seam.
constexpr int BranchEnd1361 = 3, BranchSeam1361 = 2;

int Sign1361(double v)
{
    return v < 0 ? -1 : 1;
}

} // namespace

ItemClass1361::ItemClass1361(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The branch starts centred: at the catalogue's 120 the default branch (120 + 2 x 60 tan 30 long on
    // the main) would run past the main's 280 and the new item be refused.
    const ParameterPlace places[] = {
        {MainDepth, 160, 2347},       {MainWidth, 320, 2346},        {MainLength, 280, 1089},
        {MainExtension1, 50, 119},    {MainExtension2, 50, 77},      {BranchDepth, 120, 2347},
        {BranchWidth, 200, 2346},     {BranchLength, 60, 1090},      {AngleAlong, 30, 3, UnitKindPlain},
        {AngleAcross, 30, 3, UnitKindPlain}, {BranchPosition, SpecialValueBase, 1048},
        {BranchExtension, 50, 1380}};
    AddParameterPlaces(*this, places);
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1361));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1361));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 1692));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1361));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1361));
    addOption(new RangeOption(BranchValue1, 0, 0, 100, 2307));
    addOption(new RangeOption(BranchValue2, 0, 0, 100, 2306));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    this->patternNumber = patternNumber;
}

ItemClass1361::~ItemClass1361() = default;

void ItemClass1361::upgradeParameters()
{
    if (Parameter* p = parameter(BranchPosition))
        p->setSpecialValues(CentredName1361);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1361);
}

double ItemClass1361::length()
{
    return parameterValue(MainLength);
}

void ItemClass1361::readDimensions()
{
    main.reset();
    ensureCalculated();
    D = parameterValue(MainDepth);
    W = parameterValue(MainWidth);
    sizesWithConnector(D, W, 0, MainAllowance, sameConnectorKind(1, 2, 0));
    L = parameterValue(MainLength);
    e1 = parameterValue(MainExtension1);
    e2 = parameterValue(MainExtension2);
    main = std::make_unique<OvalRunWrap>(this, D, W, L, e1, e2, nullptr);
    F = W - D;
    R = D / 2;
    d = parameterValue(BranchDepth);
    w = parameterValue(BranchWidth);
    sizesWithConnector(d, w, 0, BranchAllowance, BranchEnd1361);
    f = w - d;
    r = d / 2;
    l = parameterValue(BranchLength);
    a = parameterValue(AngleAlong);
    b = parameterValue(AngleAcross);
    e3 = parameterValue(BranchExtension);
    phi = MainCircleMeetAngle(R, r, R + l, -(F - f) / 2, b, w >= W ? 1 : 0);
    // Below the axis the angle comes back normalised past 270: it counts on from 0 downwards.
    if (phi > 180 && phi != MainCircleMiss)
        phi -= 360;
    // A side whose wall reaches the main's top over its flat meets the flat there (the circle beyond it,
    // met on its inner side or missed, lies inside the main): zSide from the middle.
    zSide = std::fabs(b) < 90 ? w / 2 + l * tand(b) : 0;
    sideOnFlat = zSide <= F / 2;
    // An angle the check refuses has no tangent to take.
    s = std::fabs(a) < 90 ? l * tand(a) : 0;
    x = parameterValue(BranchPosition);
    if (parameterSpecialIndex(BranchPosition) >= 0) {
        x = (L - d - 2 * s) / 2;
        setParameterFallback(BranchPosition, x);
    }
}

double ItemClass1361::openingAcross() const
{
    return sideOnFlat ? 2 * zSide : F + 2 * ArcLength(R, 90 - phi);
}

int ItemClass1361::checkDimensions(int)
{
    for (int p : {MainDepth, MainWidth, MainLength, BranchDepth, BranchWidth, BranchLength})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    for (int p : {MainExtension1, MainExtension2, BranchPosition, BranchExtension})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    for (int p : {AngleAlong, AngleAcross})
        if (!(parameterValue(p) >= -89 && parameterValue(p) <= 89))
            return p;
    readDimensions();
    if (!(W > D))
        return MainWidth;
    if (d > w)
        return BranchWidth;
    // Walls flaring inwards past each other leave no opening.
    if (!(d + 2 * s > 0))
        return AngleAlong;
    // Sides that meet below the main's axis, or lean in past each other on its top, leave no saddle.
    if (!(std::isfinite(phi) && phi > -90 && (!sideOnFlat || zSide > 0)))
        return AngleAcross;
    if (x < 0 || x + d + 2 * s > L)
        return BranchPosition;
    return DimensionsValid;
}

void ItemClass1361::branchSections(int n, CrossSection& end, CrossSection& saddle) const
{
    const int q = n / 4;
    const Point3D E(r + s + x, R + l, 0);
    end = CrossSection::constructOvalTurned(E, w, d, 180, n);
    end.shiftStart(q + 2);
    // The saddle follows the boundary of the opening on the main, point for point with the end: the end's
    // flats (across the main) go to the opening's ends over the top flat and down the round parts to phi,
    // its round parts to the opening's sides along the main at phi. Every point lies on the main.
    const double x0 = x, x1 = x + d + 2 * s;
    const double xa = end.pointAt(0).x > E.x ? x1 : x0, xb = xa == x1 ? x0 : x1;
    const int sz = Sign1361(end.pointAt(q + 2).z - E.z);
    auto onRound = [&](double along, int side, double t) {
        return Point3D(along, R * sind(t), side * (F / 2 + R * cosd(t)));
    };
    CrossSection out(n);
    out.kind = SectionOvalStanding;
    auto put = [&](const Point3D& p) { out.points.insertAt(new Point3D(p)); };
    // From the top flat's edge down the round part to phi, or along the flat to the side when the side
    // stands over the flat; reversed from the side back up.
    auto sidePoint = [&](double along, int side, int k) {
        if (sideOnFlat)
            return Point3D(along, R, side * zSide * (k + 1) / (q + 1));
        return onRound(along, side, 90 + (phi - 90) * k / q);
    };
    auto arc = [&](double along, int side, bool down) {
        for (int k = 0; k <= q; ++k)
            put(sidePoint(along, side, down ? k : q - k));
    };
    const Point3D sideMid = sidePoint((x0 + x1) / 2, sz, q), otherMid = sidePoint((x0 + x1) / 2, -sz, q);
    put(Point3D(xa, R, 0));
    arc(xa, sz, true);
    put(sideMid);
    arc(xb, sz, false);
    put(Point3D(xb, R, 0));
    arc(xb, -sz, true);
    put(otherMid);
    arc(xa, -sz, false);
    put(Point3D(xa, R, 0));
    saddle = std::move(out);
}

void ItemClass1361::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing: no tangent of 90 degrees or missed circle reaches a part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int m = int(optionValue(MainPieces)), n = int(optionValue(BranchPieces));
    if (m > 0) {
        double code = NormaliseAngle(optionValue(MainSeam) - 90);
        int side = 0;
        switch (optionSpecialIndex(MainSeam)) {
        case 0:
        case 3:
            code = SeamMidFlat1361;
            break;
        case 1:
            code = SeamMidFlat1361;
            side = 1;
            break;
        case 2:
            code = SeamAtRound1361;
            break;
        case 4:
            code = SeamMidRound1361;
            break;
        default:
            break;
        }
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        main->develop(&passer, code, m, side);
        RectanglePanel panel(main.get(), openingAlong(), openingAcross(), 0);
        if (std::unique_ptr<Island> opening{panel.drawPart()}) {
            opening->move(Point3(0, side ? F / 2 : -F / 2));
            opening->setPathValue(-optionValue(OpeningValue) / 2, false);
            main->placeOpening(opening.get(), r + x + s, 0, 0);
        }
        main->cutAlongGirth();
        main->copyPiecesToOwner();
    }
    if (n > 0) {
        const int N = roundUpToMultiple(1, diameterRowValue(d));
        CrossSection end, saddle;
        branchSections(N, end, saddle);
        Passer passer;
        passer.addInt1(BranchEnd1361);
        passer.addInt1(0);
        passer.addInt2(BranchSeam1361);
        passer.addDouble(optionValue(BranchValue1));
        passer.addDouble(optionValue(BranchValue2));
        std::vector<int32_t> seams;
        seamPositionPoints(int(SeamMidRound1361), n, seams, N, 1, 0);
        DevelopedSurface surface(this, &end, &saddle, seams, &passer, 0, 0);
        surface.girthStepA = d * Pi / N;
        // The foot on the main: the first allowance along the opening's ends, the second along its sides,
        // switching just before and after each quarter point.
        surface.splitBOverride = 1;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1361::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0);
    main->buildModel(O, 1, 2);
    const int n = roundUpToMultiple(1, segmentSetting());
    CrossSection end, saddle;
    branchSections(n, end, saddle);
    // Split into triangles: the surface between the end and the saddle twists, a quad across it is not flat.
    model->loftCrossSections(saddle, end, 3, 1, 0, 0, 0);
    const Point3D E(r + s + x, R + l, 0);
    model->addStraightRun(e3, E, d, w, -1, 0, n, 3, 1, 0, BranchEnd1361, 2, 0);
    if (secondPass)
        return;
    model->annotateDimension(MainDepth, O, EndView1361, 0, 0);
    model->annotateDimension(MainWidth, O, EndView1361, 0, 1);
    model->annotateDimension(MainLength, Point3D(L / 2, -R, 0), MarkView1361, 0, 0);
    model->annotateDimension(BranchDepth, E, EndView1361, 0, 0);
    model->annotateDimension(BranchWidth, E, EndView1361, 0, 1);
    model->addLine(E, E.minusY(l), MarkView1361, 63);
    model->annotateDimension(BranchLength, E.minusY(l / 2), MarkView1361, 0, 0);
    model->annotateDimension(AngleAlong, E.plusX(r).plus(l * cosd(a + 270), l * sind(a + 270), 0), MarkView1361, 0,
                             0);
    model->annotateDimension(AngleAcross, E.plusZ(w / 2).plus(0, l * sind(b + 270), l * cosd(b + 270)),
                             MarkView1361, 0, 0);
    model->annotateConnector(O, MarkView1361, 0, 1, 0);
    model->annotateConnector(Point3D(L, 0, 0), MarkView1361, 0, 1, 0);
    model->annotateConnector(E, MarkView1361, 0, 1, 0);
}

void ItemClass1361::declareConnectors()
{
    declareConnector(MainDepth, MainWidth, OvalSection1361, -1, "", 1);
    declareConnector(MainDepth, MainWidth, OvalSection1361, -1, "", 1);
    declareConnector(BranchDepth, BranchWidth, OvalSection1361, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
}
