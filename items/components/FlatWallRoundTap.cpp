/*
 * Settles the shape of a round branch on a flat wall once, in the constructor, and serves three
 * separate uses from it: the flat pattern, the hole for the wall and the 3D model. The constructor
 * reduces the straight stub and the boot to the same few values, so the base section, the end's
 * centre and the hole agree with each other. Each use asks developable first and yields nothing
 * when it refuses; none needs another to have run.
 */
#include "items/components/FlatWallRoundTap.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MessageFlatWallTapEnd = 1380;
constexpr int FlatWallTapStripMode = 2;
constexpr int FlatWallTapLoft = 3;
constexpr int FlatWallTapConnectorLineStyle = 63;

} // namespace

bool FlatWallRoundTap::developable() const
{
    // For a straight stub a sine of 0 also means that the constructor had no footprint to compute
    // and left it 0 unless one was given.
    return sind(angle) != 0 && diameter > 0 && length > 0;
}

FlatWallRoundTap::FlatWallRoundTap(Item* owner, double d, double footprint, double L, double angle, double extension,
                                   int addHalfDiameter, int boot, int ellipseMode, int noParallel, double value1,
                                   double value2, int endConnector, double openingDepth, int marksOnB,
                                   double overrideA)
    : PatternComponent(owner), diameter(d), radius(d / 2), footprint(footprint), length(L), angle(angle),
      extension(extension), boot(boot), ellipseMode(ellipseMode), noParallel(noParallel), value1(value1),
      value2(value2), endConnector(endConnector), openingDepth(openingDepth), marksOnB(marksOnB),
      overrideA(overrideA)
{
    // cos / sin rather than 1 / tan: a square tap (90 degrees) has no heel and no extra length, where tan
    // answers 0 and the quotient would be infinite. A tap lying in the wall (0) is refused by developable.
    const double s = sind(angle);
    const double cotangent = s == 0 ? 0 : cosd(angle) / s;
    // With d = 200, L = 300 and 45 degrees the length becomes 400. This has to come before the
    // heel, which is measured on the lengthened stub.
    if (addHalfDiameter)
        length += radius * cotangent;
    // The cotangent already holds the original slope, so the angle can be set upright here. With d
    // = 200, L = 300, 45 degrees and no added length, the heel is 300 and the computed footprint
    // 500.
    if (boot) {
        heel = length * cotangent;
        this->angle = 90;
    }
    if (this->footprint == 0)
        this->footprint = boot ? heel + d : (s == 0 ? 0 : d / s);
    halfLength = this->footprint / 2;
    // Outside mode 0 a stub's two half axes are equal, so its base is as deep as it is long.
    halfDepth = ellipseMode == 0 ? std::max(openingDepth, d) / 2 : this->footprint / 2;
}

CrossSection FlatWallRoundTap::makeBase(int n) const
{
    if (boot)
        return CrossSection::constructOval(Point3D(), footprint, diameter, 180, n, 0);
    CrossSection base = CrossSection::constructOvalByFlats(Point3D(), halfLength, halfDepth, 180, n, 0, 0);
    base.kind = SectionJoinSecond;
    return base;
}

Point3D FlatWallRoundTap::endCentre(const Point3D& origin) const
{
    // In a boot with heel 300 and d = 200 the base runs from -250 to 250 and the end's centre lies
    // at x = 150, so the round end's far side, at 250, stands straight above the base's end. A
    // straight stub has heel 0 and is not moved.
    return origin.polarXY(length, angle).plusX(heel / 2);
}

void FlatWallRoundTap::develop(Passer* passer)
{
    resetParts(1);
    if (!developable())
        return;
    const int n = diameterRowValue(diameter);
    CrossSection base = makeBase(n);
    CrossSection end = CrossSection::constructRound(endCentre(Point3D()), diameter, angle + 90, n);
    // Both sections shift by the same count, so points that pair up between them stay paired; n =
    // 24 gives 8.
    base.shiftStart(-((n + 8) / 4));
    end.shiftStart(-((n + 8) / 4));
    if (splitList.empty())
        splitList.push_back((n + 8) / 2);
    DevelopedSurface surface(this, &end, &base, splitList, passer, 0, 0);
    surface.overrideA = overrideA;
    surface.girthStepA = diameter * Pi / n;
    // A boot is never developed as parallel, whatever noParallel says.
    surface.parallel = !(noParallel || boot);
    surface.marksOnB = marksOnB;
    surface.developPieces(1);
    surface.copyPiecesToOwner();
    addConnectorStrip(diameter, extension, passer ? passer->int1(0) : 0, DictionaryText(MessageFlatWallTapEnd), 0.0,
                      FlatWallTapStripMode);
}

Island* FlatWallRoundTap::openingOutline()
{
    if (!developable())
        return nullptr;
    setPenPosition(0, 0);
    if (boot)
        drawObroundHole(footprint, diameter, 1);
    else
        drawEllipseHole(halfLength, halfDepth, diameterRowValue(diameter), 1);
    return takeLooseIsland();
}

void FlatWallRoundTap::buildModel(const Point3D& origin, double turnX, int connectorEnd, double turnZ)
{
    Pattern3d* model = owningItem->model;
    if (!model || !developable())
        return;
    const int ns = segmentSetting();
    model->beginGroup();
    CrossSection base = makeBase(ns);
    base.translate(origin.x, origin.y, origin.z);
    const Point3D E = endCentre(origin);
    CrossSection end = CrossSection::constructRound(E, diameter, angle + 90, ns);
    model->loftCrossSections(base, end, FlatWallTapLoft, 1, 0, 0, 0);
    model->addRoundRun(overrideA + extension, E, diameter, angle + 270, ns, FlatWallTapLoft, 1, 0.0, connectorEnd, 0);
    model->addLine(E, E.polarXY(extension, angle), FlatWallTapConnectorLineStyle, 4);
    model->endGroup();
    if (turnX != 0 || turnZ != 0)
        model->rotateGroup(origin, turnX, 0.0, turnZ);
}
