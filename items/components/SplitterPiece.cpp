/*
 * Works out the curved blades that stand inside a bend and divide its width, one object per blade
 * position. The constructor settles a blade's place, radius, straight ends and hole pitch, and the
 * blank, the vane line, the hole marks and the model lines all read those results, so they agree
 * with each other. A blade whose index finds no position stays unplaced, and those methods then
 * draw nothing. BuildSplitterPieces fills a list with one piece for each position strictly inside
 * the wider end.
 */
#include "items/components/SplitterPiece.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

enum : int { SplitterLineStyle = 9, SplitterViewMask = 32 };
// The seam tabs along the blank's long sides: about this far apart, this notch value.
constexpr double SplitterTabStep = 50;
constexpr double SplitterTabValue = 30;

} // namespace

SplitterPiece::SplitterPiece(Item* owner, double width1, double width2, double throatRadius, double bendAngle,
                             double height, int index, int titleMessage, int endConnector2, int endConnector1,
                             double inletOffset, double outletOffset)
    : PatternComponent(owner), endConnector1(endConnector1), endConnector2(endConnector2),
      outletOffset(outletOffset), inletOffset(inletOffset), bendAngle(bendAngle), height(height), index(index),
      titleMessage(titleMessage)
{
    // The parameter hides the member of the same name, hence this->owner; without an owner the
    // record index is 0.
    const int splitter = this->owner ? this->owner->splitterRecordIndex(0) : 0;
    SplitterRecord(splitter, record);
    std::vector<double> all, positions;
    const double size = std::max(width1, width2);
    SplitterBladePositions(splitter, size, all);
    // Keep this filter the same as the one in BuildSplitterPieces: index counts only the positions
    // that pass it.
    for (double p : all)
        if (p > 0 && p < size)
            positions.push_back(p);

    throatOffset = record.endClearance;
    holeSize = record.fixingSize;
    holePitch = record.maxPitch;
    tabHeight2 = record.endFold1;
    tabShoulder2 = record.endFold2;
    makesBlank = record.makePart;
    holeEndOffset = record.endDistance;
    offsetMode = record.coverExtensions;
    // Must go through this->, as the plain name is the constructor's parameter.
    this->height -= materialThickness();
    startAngle = 0;
    endAngle = bendAngle;
    if (index < 0 || index >= int(positions.size()))
        return;
    placed = true;

    // Positions are measured across the wider end, and the narrower end takes the same share of
    // its own width. With width1 200, width2 400 and p 100, the outlet position is 100 and the
    // inlet position 200 * 100 / 400 = 50.
    const double p = positions[size_t(index)];
    double outletPosition = p;
    if (width2 > width1) {
        position = width1 * p / width2;
    } else {
        position = p;
        outletPosition = width2 * p / width1;
    }
    radius = mitreLength(outletPosition, position, throatRadius, bendAngle);
    offsetSideLengths(outletPosition, position, bendAngle, radius, straight2, straight1, radius, 0, 0);
    // An extension counts only in offsetMode, while throatOffset comes off both ends. An inlet
    // straight of 0 with an extension of 100 and a throatOffset of 10 gives 90, or -10 without
    // offsetMode.
    straight1 = (offsetMode ? inletOffset : 0) + straight1 - throatOffset;
    straight2 = (offsetMode ? outletOffset : 0) + straight2 - throatOffset;
    // A negative straight means the clearance reaches into the arc: the shortfall becomes an angle
    // taken off that end of the arc, and the straight is set to 0 so that no line runs backwards.
    if (straight1 < 0 && radius > 0) {
        startAngle = arcsind(std::fabs(straight1), radius, true, 0.01);
        straight1 = 0;
    }
    if (straight2 < 0 && radius > 0) {
        endAngle -= arcsind(std::fabs(straight2), radius, true, 0.01);
        straight2 = 0;
    }
    // Comes last because length() needs the trimmed angles and straights.
    holePitch = evenPitch(length(), holeEndOffset, holePitch);
}

// Spaces holes evenly between the two end offsets. Fewer than three holes are raised to three,
// which also avoids dividing by zero: run 500, offset 50 and pitch 300 leave 400, count 2, so the
// pitch is 400 / 2 = 200. A pitch of 0 means no holes.
double SplitterPiece::evenPitch(double run, double endOffset, double pitch)
{
    if (!(pitch > 0))
        return 0;
    const double a = run - 2 * endOffset;
    const double f = std::trunc(a / pitch + 1);
    return f < 3 ? a / 2 : a / (f - 1);
}

double SplitterPiece::length()
{
    return ArcLength(radius, endAngle - startAngle) + straight2 + straight1;
}

void SplitterPiece::developFlatPattern()
{
    resetParts(1);
    if (!makesBlank || !placed)
        return;
    char title[256];
    std::snprintf(title, sizeof title, "%s %i", TheDictionary().text(titleMessage), index + 1);
    setTitleText(title);
    const double l = ArcLength(radius, endAngle - startAngle);
    const double f = tabShoulder2 / 2, g = tabHeight2 / 2;
    // The member height already lost one thickness in the constructor, so a given height of 300 in
    // material 1 thick makes this edge 298.
    const double end = height - materialThickness();
    beginPart();
    addBendLine(radius, endAngle - startAngle, 0);
    beginIsland(IslandOuter, 1);
    // An end edge between its two shoulders: the tab stands out g beyond them.
    auto endEdge = [&](double angle, int connector) {
        beginPath(LeftSide, CutLayer);
        lineByPolar(f, angle);
        lineByPolar(g, angle + 90);
        finishPath();
        drawConnectorEdge(end, angle, connector, 0, 0, 1, 1, 0, 1, 1);
        beginPath(LeftSide, CutLayer);
        lineByPolar(g, angle + 270);
        lineByPolar(f, angle);
        finishPath();
    };
    // The arc's developed length lies between the two straights, with an element at each joint; a
    // zero straight drops its line and its element.
    auto longSide = [&](double angle, double first, double second) {
        beginPath(LeftSide, CutLayer);
        if (first > 0) {
            lineByPolar(first, angle);
            addSectionSizedElement(0, 0);
        }
        lineByPolar(l, angle);
        if (second > 0) {
            addSectionSizedElement(0, 0);
            lineByPolar(second, angle);
        }
        splitPaths(currentIsland, currentPath, SplitterTabStep, SplitterTabValue, f);
        finishPath();
    };
    // The four edges run clockwise and must close. The second long side takes the straights in the
    // opposite order, so that the joints lie level across the blank.
    endEdge(0, endConnector1);
    longSide(270, straight2, straight1);
    endEdge(180, endConnector2);
    longSide(90, straight1, straight2);
    finishIsland(1, 0);
    finishPart(0, 0);
}

// Both moves are relative, so the pen must stand at the bend's inlet origin when this is called.
void SplitterPiece::penToBlade(int mirror)
{
    if (offsetMode)
        owningItem->moveByPolar(inletOffset, 270);
    owningItem->moveByPolar(position, mirror ? 180 : 0);
}

void SplitterPiece::drawVaneLine(int mirror)
{
    if (!placed)
        return;
    Item& o = *owningItem;
    const double a0 = mirror ? 180 - startAngle : startAngle, a1 = mirror ? 180 - endAngle : endAngle;
    // The mirrored direction is 180 - (bendAngle + 90); a 90 degree bend leaves at 180, or at 0
    // when mirrored.
    const double e = mirror ? 90 - bendAngle : bendAngle + 90;
    penToBlade(mirror);
    o.beginIsland(IslandOpen, 1);
    o.beginUnnamedPath();
    o.moveByPolar(throatOffset, 90);
    o.lineByPolar(straight1, 90);
    o.arcBy(radius, a0, a1, mirror ? 1 : 0);
    o.lineByPolar(straight2, e);
    o.finishPath();
    o.finishIsland(0, 0);
}

void SplitterPiece::drawMarks(int mirror)
{
    // Also skips a negative pitch, which evenPitch returns when the end offsets exceed the length.
    if (!placed || !(holePitch > 0))
        return;
    Item& o = *owningItem;
    double end = endAngle;
    // Where the outlet straight is shorter than the end offset, the rest of the offset comes off
    // the arc.
    if (straight2 < holeEndOffset && radius > 0)
        end -= arcsind(holeEndOffset - straight2, radius, true, 0.01);
    const double a0 = mirror ? 180 - startAngle : startAngle, a1 = mirror ? 180 - end : end;
    const double e = mirror ? 90 - bendAngle : bendAngle + 90;
    penToBlade(mirror);
    o.moveByPolar(throatOffset, 90);
    // Each call hands on the distance to the next hole, so the pitch runs on unbroken over the
    // joints; keep the order line, arc, line.
    double next = o.placeHolesAlongLine(straight1, 90, holeSize, holePitch, holeEndOffset, 1, 0);
    next = o.placeHolesAlongArc(radius, a0, a1, mirror ? 1 : 0, holeSize, holePitch, next, 1, 0);
    if (next != NoNextHole)
        o.placeHolesAlongLine(std::max(0.0, straight2 - holeEndOffset), e, holeSize, holePitch, next, 1, 0);
}

void SplitterPiece::buildModel(Pattern3d& target, const Point3D& origin, int mirror, double depth)
{
    if (!placed)
        return;
    const double sx = mirror ? -1 : 1;
    // Mirroring swaps the ends to keep a0 below a1: 0 to 90 becomes 90 to 180. The unswapped pair,
    // start and finish, follows the vane from the inlet and places the points.
    const double a0 = mirror ? 180 - endAngle : startAngle, a1 = mirror ? 180 - startAngle : endAngle;
    const double e = mirror ? 90 - bendAngle : bendAngle + 90;
    // As the centre line on the cheek: the inlet offset down, the throat offset up.
    const double dy = throatOffset - (offsetMode ? inletOffset : 0);
    const double start = mirror ? 180 - startAngle : startAngle, finish = mirror ? 180 - endAngle : endAngle;
    for (double z : {origin.z, origin.z - depth}) {
        const Point3D p0(origin.x + sx * position, origin.y + dy, z);
        const Point3D p1(p0.x, p0.y + straight1, z);
        // Steps back from the arc's first point, so it holds for a trimmed start too. With radius
        // 100 and start 0, p1.x = 300 puts the centre at 200; mirrored, -300 gives -200.
        const Point3D centre(p1.x - radius * cosd(start), p1.y - radius * sind(start), z);
        const Point3D p2(centre.x + radius * cosd(finish), centre.y + radius * sind(finish), z);
        const Point3D p3(p2.x + straight2 * cosd(e), p2.y + straight2 * sind(e), z);
        target.addLine(p0, p1, SplitterViewMask, SplitterLineStyle);
        target.addArc(centre, radius, a0, a1, SplitterViewMask, segmentSetting(), SplitterLineStyle);
        target.addLine(p2, p3, SplitterViewMask, SplitterLineStyle);
    }
}

void BuildSplitterPieces(Item& owner, SplitterPieces& list, double width1, double width2,
                         double throatRadius, double bendAngle, double height, int titleMessage, int endConnector2,
                         int endConnector1, double inletOffset, double outletOffset)
{
    // Cleared before the early return, so an owner without a splitter record ends with an empty
    // list.
    list.clear();
    const int splitter = owner.owner ? owner.owner->splitterRecordIndex(0) : 0;
    if (splitter <= 0)
        return;
    std::vector<double> positions;
    const double size = std::max(width1, width2);
    SplitterBladePositions(splitter, size, positions);
    int count = 0;
    for (double p : positions)
        if (p > 0 && p < size)
            ++count;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_unique<SplitterPiece>(&owner, width1, width2, throatRadius, bendAngle, height, i,
                                                       titleMessage, endConnector2, endConnector1, inletOffset,
                                                       outletOffset));
}
