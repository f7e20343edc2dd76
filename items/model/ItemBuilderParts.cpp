// The flat-pattern builder: finished parts, part geometry, split paths, gaps and connector strip parts.

#include "items/model/Item.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/ArcFitter.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "geometry/ProfileSplitter.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"

namespace {

// The fitting of finished parts: within 0.004 x unitScale of the strokes, points within 1e-6 one point,
// and no fitted arc turning more than 30 degrees from the strokes it replaces at its ends.
constexpr double FitTolerance = 0.004;
constexpr double FitCloseness = 1e-6;
constexpr int FitTurnLimit = 30;

// The tags that finishPart gives the parts of a double-walled build: one wall against the other.
enum : int32_t { TagNoWall = 0, TagWallA = 1, TagWallB = 2 };

// Strip parts: one outline of four one-line paths on the cut layer, travelling clockwise.
constexpr int StripModeRound = 2;
constexpr int StripModeOval = 3;
constexpr int SeamEnds = 2;

void AppendIslandCopy(Part* part, const Island* island, double dx, double dy)
{
    if (!part || !island)
        return;
    Island* copy = island->clone();
    if (dx != 0 || dy != 0)
        copy->move(Point3(dx, dy));
    part->appendIsland(copy);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Finished parts

bool Item::doubleWalledOwner()
{
    return owner && owner->isDoubleWalled() && !ThicknessMode();
}

void Item::finishPart(int fit, int fitMode)
{
    if (!currentPart)
        return;
    if (fit) {
        // Runs of short strokes become the few lines and arcs a machine cuts well. The fitter takes the
        // part and deletes it with itself; its result is copied first.
        double tolerance = FitTolerance * unitScale();
        ArcFitter fitter(currentPart, tolerance, tolerance, tolerance, FitCloseness, FitTurnLimit);
        currentPart = nullptr;
        fitter.run(fitMode != 0, true);
        currentPart = fitter.result ? fitter.result->clone() : new Part;
    }
    Part* part = currentPart;
    if (!partName.isEmpty()) {
        part->name = partName;
        partName.assign("");
    }
    if (partRepeatCount > 0)
        part->repeatCount = partRepeatCount;
    part->tagB = TagNoWall;
    if (doubleWalledOwner()) {
        bool inside = owner->passSide(0) == InsideSide;
        if (secondPass) {
            part->jobValue1 = owner->passValue(0);
            part->jobValue2 = owner->passValue(1);
            part->tagB = inside ? TagWallA : TagWallB;
        } else {
            part->tagB = inside ? TagWallB : TagWallA;
        }
    }
    parts.insertAt(part);
    currentPart = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Part geometry

void Item::rotateCurrentPart(double angle)
{
    Part* part = partAt(-1);
    if (!part)
        return;
    // The extents set the pivot the part turns about.
    Extent box;
    part->extents(box, MaskSelectableAll);
    part->rotate(part->pivot, angle, false);
}

void Item::setMirrorWhenPrepared()
{
    if (Part* part = partAt(-1))
        part->mirrorWhenPrepared = 1;
}

void Item::addPartAttribute(const Point3& point, double startAngle, double endAngle)
{
    if (Part* part = partAt(-1))
        part->addAttribute(point, startAngle, endAngle);
}

void Item::setPartAttachment(double value, double angle, int kind)
{
    Part* part = partAt(-1);
    auto make = TheItemModelHooks().makePartLabel;
    if (!part || !make)
        return;
    delete part->attachment;
    part->attachment = make(value, angle, kind);
}

void Item::addBend(double offset, double angle, int number, double extra)
{
    if (Part* part = partAt(-1))
        part->addBend(offset, angle, number, 0, extra);
}

void Item::addBendLine(double position, double angle, int number)
{
    Part* part = partAt(-1);
    if (part && position != 0)
        part->addPositionedBend(position, angle, number);
    else
        addBend(0, angle, number, 0);
}

void Item::addIslandCopy(const Island* island, double dx, double dy)
{
    AppendIslandCopy(partAt(-1), island, dx, dy);
}

void Item::addIslandCopyTo(int n, const Island* island, double dx, double dy)
{
    AppendIslandCopy(parts.at(n), island, dx, dy);
}

void Item::regroupLastPartIslands()
{
    if (Part* part = parts.at(parts.count() - 1))
        ClipIslandsToOutline(*part, Takeoff().groupingOptionA, Takeoff().groupingOptionB);
}

void Item::setIslandGaps(double width, int count, int atEnds)
{
    if (Island* island = currentIslandOrLast())
        island->setGaps(width, count, atEnds, nullptr);
}

void Item::setDefaultIslandGaps()
{
    setIslandGaps(Takeoff().outlineValue, Takeoff().outlineMode, 1);
}

// ------------------------------------------------------------------------------------------------
// Connector strips

void Item::drawConnectorStrips()
{
    if (!owner)
        return;
    const TakeoffSettings& takeoff = Takeoff();
    ConnectorStrip strip;
    for (int i = 0; owner->connectorStrip(i, strip); ++i) {
        bool enabled = (strip.mode == StripModeRound && takeoff.insulationModeA != 0)
                       || (strip.mode == StripModeOval && takeoff.insulationModeB != 0);
        if (enabled)
            drawConnectorStrip(strip);
    }
}

void Item::drawConnectorStrip(const ConnectorStrip& strip)
{
    bool oval = strip.mode == StripModeOval && strip.secondSize != strip.diameter;
    double length = Pi * (oval ? OvalEqualPerimeterDiameter(strip.diameter, strip.secondSize) : strip.diameter);
    double width = strip.width;

    connectorIndex = strip.connectorIndex;
    connectorReferenceNumber = strip.referenceNumber;
    seamIndex = 0;
    seamAllowanceFlag = 1;

    beginPart();
    setPartAngle(0);
    beginIsland(IslandOuter, 1);
    // The outline (0, 0), (0, W), (L, W), (L, 0): two seam edges across the band, the free edge along it
    // and the connector's edge, which carries the strip's allowance.
    beginPath(LeftSide, CutLayer);
    currentPath->setSeamTag(0, 0, 1, -1, 0);
    lineByPolar(width, 90);
    finishPath();
    beginPath(LeftSide, CutLayer);
    currentPath->setConnectorTag(0, 0, 0, 0, -1, false);
    lineByPolar(length, 0);
    finishPath();
    beginPath(LeftSide, CutLayer);
    currentPath->setSeamTag(0, 1, 1, -1, 0);
    lineByPolar(width, 270);
    markEndIfEnabled(SeamEnds, 0, 0);
    finishPath();
    beginPath(LeftSide, CutLayer);
    currentPath->setConnectorTag(strip.connectorIndex, 1, 1, 0, strip.referenceNumber, false);
    setPathExtraAllowance(strip.value);
    lineByPolar(length, 180);
    markEndIfEnabled(SeamEnds, 0, 0);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);

    double factor = Takeoff().insulationFactor;
    Part* part = partAt(-1);
    if (part && factor != SpecialValueBase) {
        part->auxFlag = 1;
        part->auxValue = factor;
    }
}
