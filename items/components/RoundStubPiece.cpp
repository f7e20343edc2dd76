#include "items/components/RoundStubPiece.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/FlatWallRoundTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/Passer.h"

#include <cmath>

namespace {

// The end extension's strip: its title and the strip mode of a round end.
constexpr int MessageStubEnd = 1380;
constexpr int StubStripMode = 2;

} // namespace

RoundStubPiece::RoundStubPiece(Item* owner, double d, double D, double L, double angle, double extension, int surface,
                               int angledFace, int calculatedOpening, int mainGiven, double zero1, double zero2,
                               double zero3, double givenOpening, int flag, double secondExtension)
    : PatternComponent(owner), diameter(d), mainDiameter(mainGiven ? D : 0), length(L), angle(angle),
      extension(extension), surface(surface), angledFace(angledFace), calculatedOpening(calculatedOpening),
      mainGiven(mainGiven), zeros{zero1, zero2, zero3}, givenOpening(givenOpening), flag(flag),
      secondExtension(secondExtension)
{
    makeTap();
}

RoundStubPiece::~RoundStubPiece() = default;

double RoundStubPiece::axisLength() const
{
    const double s = sind(angle), r = diameter / 2, R = mainDiameter / 2;
    if (s == 0)
        return length;
    const double cot = cosd(angle) / s;
    if (onFace())
        return angledFace ? length : length + r * cot;
    return (surface ? length + r * cot : length) + R / s;
}

bool RoundStubPiece::buildable() const
{
    const double s = sind(angle), r = diameter / 2, R = mainDiameter / 2;
    if (!(diameter > 0) || !(s > 0) || !std::isfinite(length))
        return false;
    if (!onFace() && !(diameter <= mainDiameter))
        return false;
    // The shortest side line, from the main's top or the face to the end, must have a length.
    const double reach = onFace() ? r * std::fabs(cosd(angle)) / s : R / s + r * std::fabs(cosd(angle)) / s;
    return axisLength() - reach > 0;
}

void RoundStubPiece::makeTap()
{
    mainTap.reset();
    faceTap.reset();
    if (!buildable())
        return;
    const double s = sind(angle), r = diameter / 2, R = mainDiameter / 2, cot = cosd(angle) / s;
    if (onFace()) {
        // The tap measures along the axis: no half diameter added.
        faceTap = std::make_unique<FlatWallRoundTap>(owningItem, diameter, 0, axisLength(), angle, extension, 0, 0,
                                                     0, 0, 0.0, 0.0, 1, 0.0, 1, 0.0);
        return;
    }
    // The tap's length runs from its far foot on the main's top line; its position is that of its near foot.
    mainTap = RoundStraightBranchTap(owningItem, mainDiameter, diameter, axisLength() - R / s - r * cot, angle,
                                     R * cot - r / s, 0, 90, extension, 0, 0);
}

double RoundStubPiece::openingLength() const
{
    const double s = sind(angle);
    if (!buildable())
        return 0;
    if (!onFace() && givenOpening > 0)
        return givenOpening;
    return diameter / s;
}

void RoundStubPiece::develop(Passer* passer)
{
    resetParts(1);
    if (!buildable())
        return;
    const int n = diameterRowValue(diameter);
    std::vector<int32_t> split = seamIndexes;
    if (split.empty())
        split.push_back((n + 8) / 2);
    PatternComponent* tap = mainTap ? static_cast<PatternComponent*>(mainTap.get()) : faceTap.get();
    if (mainTap) {
        // The extension is the end's strip, as on a face, not a value on the end edge.
        mainTap->splitList = split;
        mainTap->extension = 0;
        mainTap->developStub(passer);
        mainTap->extension = extension;
        addConnectorStrip(diameter, extension, passer ? passer->int1(0) : 0, DictionaryText(MessageStubEnd), 0.0,
                          StubStripMode);
    } else {
        faceTap->splitList = split;
        faceTap->develop(passer);
    }
    for (const Part* part : tap->parts)
        if (part)
            parts.insertAt(part->clone(0));
}

Island* RoundStubPiece::openingIsland()
{
    if (!buildable())
        return nullptr;
    Island* island = nullptr;
    if (faceTap)
        island = faceTap->openingOutline();
    else if (givenOpening > 0)
        island = mainTap->widenedOpeningOutline(givenOpening * sind(angle) - diameter, 0);
    else
        island = mainTap->openingOutline();
    if (!island)
        return nullptr;
    // Round its centre, where the stub's axis meets the main's top line or the face.
    Extent box;
    island->extents(box, MaskContour);
    island->move(Point3(-(box.minX() + box.maxX()) / 2, -(box.minY() + box.maxY()) / 2, 0));
    return island;
}

Point3D RoundStubPiece::endCentre() const
{
    const double L = axisLength();
    return Point3D(L * cosd(angle), L * sind(angle), 0);
}

void RoundStubPiece::buildModel(const Point3D& origin, int connectorEnd)
{
    if (mainTap)
        mainTap->buildModel(origin, connectorEnd, 0);
    else if (faceTap)
        faceTap->buildModel(origin, 0, connectorEnd, 0);
}
