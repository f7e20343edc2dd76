// The flat-pattern builder: parts, islands and paths, the pen and its elements, notches and marks.

#include "items/model/Item.h"

#include "database/Setup.h"
#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/PointElement.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"

#include <cmath>
#include <memory>

namespace {

// Unit scales: what 0.0004 x unitScale leaves out is a stroke of 0.01 mm or 0.0004 inch.
constexpr double MetricUnitScale = 25;
constexpr double ImperialUnitScale = 1;
constexpr double FineKindFactor = 0.1;
constexpr double ShortestStroke = 0.0004;

// Path names.
constexpr const char* UntooledName = "NT0";

// Flags of the elements the builder makes.
constexpr int32_t OwnDirection = 1;
constexpr int32_t NotchFlagB = 1;

} // namespace

// ------------------------------------------------------------------------------------------------
// Tolerances

double Item::unitScale()
{
    double scale = GetDatabase().setup().unitSystem == 0 ? MetricUnitScale : ImperialUnitScale;
    if (owner && owner->itemKind() == ItemKindFine)
        scale *= FineKindFactor;
    return scale;
}

// ------------------------------------------------------------------------------------------------
// Parts, islands, paths

void Item::discardDrawingState()
{
    delete currentPath;
    delete currentIsland;
    delete currentPart;
    delete savedPath;
    delete savedIsland;
    currentPath = savedPath = nullptr;
    currentIsland = savedIsland = nullptr;
    currentPart = nullptr;
    drawingStateSaved = 0;
}

void Item::beginPart()
{
    setPenPosition(0, 0);
    delete currentPart;
    currentPart = new Part;
}

void Item::setPartAngle(double angle)
{
    Part* part = partAt(-1);
    if (!part)
        return;
    part->auxValue = NormaliseAngle(angle);
    int bits = category();
    const TakeoffSettings& takeoff = Takeoff();
    part->auxFlag = (bits & CategoryRectangular) ? takeoff.rectValue : (bits & CategoryRound) ? takeoff.roundValue : 0;
}

void Item::beginIsland(int kind, int keep)
{
    delete currentIsland;
    currentIsland = new Island(kind);
    currentIsland->keepFlag = keep;
}

void Item::beginLooseIsland(int kind)
{
    setPenPosition(0, 0);
    delete currentIsland;
    currentIsland = new Island(kind);
}

void Item::finishLooseIsland(int applyLeads)
{
    if (currentIsland && applyLeads)
        currentIsland->applyLayerLeads();
}

void Item::beginPath(int direction, int layerKind)
{
    delete currentPath;
    String name = GetDatabase().toolTypeCode(layerKind);
    currentPath = new IslandPath(name.c_str(), direction);
}

void Item::beginUnnamedPath()
{
    delete currentPath;
    currentPath = new IslandPath(UntooledName, 0);
}

void Item::beginSeamPath(int direction, int layerKind)
{
    beginPath(direction, layerKind);
    currentPath->setSeamTag(seamIndex, seamSide, seamAllowanceFlag, seamReferenceNumber, seamLetter);
}

void Item::beginConnectorPath(int direction, int layerKind)
{
    beginPath(direction, layerKind);
    // The second pass of the thickness mode draws the other wall: its edge carries no connector of its
    // own, only the allowance that the connector on the first wall needs.
    if (secondPass && ThicknessMode()) {
        currentPath->setConnectorTag(0, connectorEnd, connectorAllowanceFlag, connectorEndSelector, -1, false);
        setPathExtraAllowance(connectorAllowance(connectorReferenceNumber));
        return;
    }
    currentPath->setConnectorTag(connectorIndex, connectorEnd, connectorAllowanceFlag, connectorEndSelector,
                                 connectorReferenceNumber, false);
}

void Item::beginUnlabelledConnectorPath(int direction, int layerKind)
{
    beginPath(direction, layerKind);
    bool otherWall = secondPass && ThicknessMode();
    currentPath->setConnectorTag(otherWall ? 0 : connectorIndex, connectorEnd, connectorAllowanceFlag,
                                 connectorEndSelector, otherWall ? -1 : connectorReferenceNumber, true);
}

void Item::finishPath()
{
    if (!currentPath)
        return;
    if (currentPath->count() == 0) {
        delete currentPath;
        currentPath = nullptr;
        return;
    }
    if (!currentIsland)
        return;
    currentIsland->appendPath(currentPath);
    currentPath = nullptr;
}

void Item::finishIsland(int applyLeads, double pathValue)
{
    if (!currentIsland)
        return;
    if (currentIsland->pathCount() == 0) {
        delete currentIsland;
        currentIsland = nullptr;
        return;
    }
    if (!currentPart)
        return;
    if (pathValue != 0)
        currentIsland->setPathValue(pathValue, false);
    if (applyLeads)
        currentIsland->applyLayerLeads();
    if (currentIsland->kind != IslandOpen)
        currentIsland->setClosed(true);
    currentPart->appendIsland(currentIsland);
    currentIsland = nullptr;
}

Island* Item::currentIslandOrLast()
{
    if (currentIsland)
        return currentIsland;
    return currentPart ? currentPart->island(currentPart->islandCount() - 1) : nullptr;
}

IslandPath* Item::currentPathOrLast()
{
    if (currentPath)
        return currentPath;
    Island* island = currentIslandOrLast();
    return island ? island->path(island->pathCount() - 1) : nullptr;
}

PathElement* Item::lastElement()
{
    IslandPath* path = currentPathOrLast();
    return path ? path->element(path->count() - 1) : nullptr;
}

bool Item::endsWithNotch()
{
    PathElement* element = lastElement();
    return element && element->kind == KindNotch;
}

void Item::dropTrailingNotch()
{
    if (!endsWithNotch())
        return;
    IslandPath* path = currentPathOrLast();
    path->elements.removeAt(path->count() - 1, true);
}

void Item::saveDrawingState()
{
    if (drawingStateSaved) {
        // One level only: a second save keeps the first and starts afresh, as if nothing had been kept.
        delete currentPath;
        delete currentIsland;
    } else {
        savedIsland = currentIsland;
        savedPath = currentPath;
        savedPenX = penX;
        savedPenY = penY;
        drawingStateSaved = 1;
    }
    currentIsland = nullptr;
    currentPath = nullptr;
}

void Item::restoreDrawingState()
{
    if (!drawingStateSaved)
        return;
    delete currentPath;
    delete currentIsland;
    currentIsland = savedIsland;
    currentPath = savedPath;
    penX = savedPenX;
    penY = savedPenY;
    savedIsland = nullptr;
    savedPath = nullptr;
    drawingStateSaved = 0;
}

void Item::removePart(int n)
{
    if (n >= 0 && n < parts.count())
        parts.removeAt(n, true);
}

// ------------------------------------------------------------------------------------------------
// Pen and elements

void Item::penPosition(double& x, double& y) const
{
    x = penX;
    y = penY;
}

void Item::setPenPosition(double x, double y)
{
    penX = x;
    penY = y;
}

void Item::moveBy(double dx, double dy)
{
    penX += dx;
    penY += dy;
}

void Item::moveByPolar(double length, double angle)
{
    moveBy(length * cosd(angle), length * sind(angle));
}

void Item::appendLine(double dx, double dy)
{
    currentPath->append(new LineElement(penX, penY, penX + dx, penY + dy));
    moveBy(dx, dy);
}

int Item::lineBy(double dx, double dy, int force, int flipY)
{
    if (!currentPath)
        return 0;
    if (!force && std::hypot(dx, dy) <= ShortestStroke * unitScale())
        return 0;
    appendLine(dx, flipY ? -dy : dy);
    return 1;
}

void Item::lineByPolar(double length, double angle)
{
    if (!currentPath || length <= ShortestStroke * unitScale())
        return;
    appendLine(length * cosd(angle), length * sind(angle));
}

void Item::lineAlongSegment(const Point3& a, const Point3& b, int flipY)
{
    lineBy(b.x - a.x, b.y - a.y, 0, flipY);
}

void Item::moveAlongSegment(const Point3& a, const Point3& b)
{
    moveBy(b.x - a.x, b.y - a.y);
}

void Item::lineBySlope(double dx, double run, double rise)
{
    // A run of 0 has no slope to follow; the maths-error flag tells the calculation so.
    if (run == 0) {
        MathError("lineBySlope");
        return;
    }
    lineBy(dx, rise * std::fabs(dx / run));
}

void Item::lineToOrigin()
{
    if (currentPath)
        currentPath->append(new LineElement(penX, penY, 0, 0));
}

void Item::arcBy(double radius, double startAngle, double endAngle, int direction)
{
    if (radius == 0 || !currentPath)
        return;
    double cx = penX - radius * cosd(startAngle);
    double cy = penY - radius * sind(startAngle);
    currentPath->append(new ArcElement(cx, cy, radius, startAngle, endAngle, direction));
    setPenPosition(cx + radius * cosd(endAngle), cy + radius * sind(endAngle));
}

void Item::addCircle(double radius, double startAngle, int direction)
{
    if (radius > 0 && currentPath)
        currentPath->append(new CircleElement(penX, penY, radius, startAngle, direction));
}

void Item::addPointElement()
{
    if (currentPath)
        currentPath->append(new PointElement(penX, penY, 0));
}

int Item::addElement(PathElement* element, int copy)
{
    if (!element)
        return 0;
    IslandPath* path = currentPathOrLast();
    // An element handed over is the item's from here on: one that is not taken must not be lost.
    std::unique_ptr<PathElement> handed(copy ? nullptr : element);
    if (!path || endsWithNotch())
        return 1;
    path->append(copy ? element->clone() : handed.release());
    return 1;
}

int Item::appendElementDirect(PathElement* element, int copy)
{
    if (!element)
        return 0;
    std::unique_ptr<PathElement> handed(copy ? nullptr : element);
    if (!currentPath)
        return 0;
    currentPath->append(copy ? element->clone() : handed.release());
    return 1;
}

int Item::addElementIfLonger(PathElement* element, double minimum, int asIs)
{
    if (!element)
        return 0;
    std::unique_ptr<PathElement> handed(asIs ? element : nullptr);
    if (!currentPath || element->length() <= minimum)
        return 0;
    currentPath->append(asIs ? handed.release() : element->clone());
    return 1;
}

void Item::addPlaceholder(double value)
{
    addElement(new PlaceholderElement(value), 0);
}

void Item::penToLastEnd()
{
    PathElement* element = lastElement();
    if (!element)
        return;
    Point3 end = element->endPoint();
    if (!IsNoPoint(end))
        setPenPosition(end.x, end.y);
}

// ------------------------------------------------------------------------------------------------
// Notches and marks

void Item::addNotch(double size, double value)
{
    // A notch has no place of its own: it stands where the path's elements before and after it meet.
    addElement(new NotchElement(size, value, OwnDirection, NotchFlagB), 0);
}

void Item::addSectionSizedElement(int style, int sectionKind)
{
    double size = notchSize(sectionKind);
    double value = notchValue(sectionKind);
    switch (style) {
    case 0:
        addElement(new NotchElement(size, value, OwnDirection, NotchFlagB), 0);
        break;
    case 1:
        addElement(new NotchElement(size, value, OwnDirection, 0), 0);
        break;
    case 2:
        addElement(new NotchElement(size, 0, OwnDirection, NotchFlagB), 0);
        break;
    default:
        break;
    }
}

void Item::addExtraNotch()
{
    const TakeoffSettings& takeoff = Takeoff();
    if (takeoff.extraNotchSize != 0)
        addElement(new NotchElement(takeoff.extraNotchSize, takeoff.extraNotchValue, OwnDirection,
                                    takeoff.extraNotchFlag), 0);
}

int Item::addEdgeNotch(double width)
{
    double size = Takeoff().sizeValueA == SpecialValueBase ? width : Takeoff().sizeValueA;
    if (size == 0)
        return 0;
    addNotch(size, edgeNotchValue());
    return 1;
}

void Item::addSeamMarkerNotch(double x)
{
    addNotch(NotchSizeOfSeam, x == -1 ? edgeNotchValue() : x);
}

void Item::addSeamNotch(int seam, int side, double x)
{
    if (seamExtraValue(seam, side) > 0)
        addSeamMarkerNotch(x);
    else
        addSectionSizedElement(0, 0);
}

void Item::addSeamAllowanceNotch(int seam, int side)
{
    double allowance = seamValue(seam, side);
    if (allowance > 0)
        addNotch(allowance, 90);
    else
        addSectionSizedElement(0, 0);
}

void Item::addConnectorNotch(int end, int k, double x)
{
    if (connectorValue(end, k) > 0)
        addNotch(NotchSizeOfAllowances, x > -1 ? x : edgeNotchValue());
    else
        addSectionSizedElement(0, 0);
}

void Item::addNotchFrom(const NotchElement* notchTemplate, int end)
{
    if (!notchTemplate)
        addSectionSizedElement(0, 0);
    else if (notchTemplate->size != NotchSizeOfAllowances)
        addElement(const_cast<NotchElement*>(notchTemplate), 1);
    else
        addConnectorNotch(end, 0, notchTemplate->opening);
}

void Item::drawNotchTick()
{
    double size = notchSize(0);
    if (size <= 0)
        return;
    lineByPolar(size, 90);
    lineByPolar(2 * size, 270);
    lineByPolar(size, 90);
}

void Item::addMarkElement(int atLastEnd)
{
    IslandPath* path = currentPathOrLast();
    if (!path)
        return;
    Point3 at(penX, penY);
    PathElement* last = atLastEnd ? lastElement() : nullptr;
    if (last && !IsNoPoint(last->endPoint()))
        at = last->endPoint();
    path->append(new MarkElement(at, "", MarkAtPen, 0));
}

void Item::markPathStart(double value)
{
    IslandPath* path = currentPathOrLast();
    if (path)
        path->append(new MarkElement(path->startPoint(), "", MarkAtStart, value));
}

void Item::markPathEnd(double value)
{
    IslandPath* path = currentPathOrLast();
    if (path)
        path->append(new MarkElement(path->endPoint(), "", MarkAtEnd, value));
}

void Item::markPathEnds(double startValue, double endValue)
{
    markPathStart(startValue);
    markPathEnd(endValue);
}

int Item::markEndIfEnabled(int endKind, int atLastEnd, int onlyAsk)
{
    const TakeoffSettings& takeoff = Takeoff();
    int setting = endKind == 2   ? takeoff.groupingOptionC
                  : endKind == 1 ? takeoff.groupingOptionA
                                 : takeoff.groupingOptionB;
    int enabled = setting != 0 ? 1 : 0;
    if (enabled && !onlyAsk) {
        dropTrailingNotch();
        addMarkElement(atLastEnd);
    }
    return enabled;
}

void Item::finishLastPartMarks()
{
    Part* part = parts.at(parts.count() - 1);
    if (!part)
        return;
    const TakeoffSettings& takeoff = Takeoff();
    for (int i = 0; i < part->islandCount(); ++i) {
        Island* island = part->island(i);
        for (int p = 0; island && island->kind == IslandOuter && p < island->pathCount(); ++p) {
            IslandPath* path = island->path(p);
            if (!path || path->count() == 0)
                continue;
            const bool connector = path->toolingMode == ToolingConnector;
            const int setting = connector ? takeoff.groupingOptionA
                                : path->toolingMode == ToolingNone ? takeoff.groupingOptionB
                                                                   : 0;
            const PathElement* last = path->element(path->count() - 1);
            if (setting == 0 || (last && last->kind == KindMark))
                continue;
            path->append(new MarkElement(path->endPoint(), "", MarkAtEnd, 0));
        }
    }
}

bool Item::addDeductionElement(double size)
{
    if (notchSizeOverride != UnsetOverride)
        size = notchSizeOverride;
    if (size == 0)
        return false;
    return addElement(new NotchElement(size, 0, OwnDirection, NotchFlagB), 0) != 0;
}

void Item::setPathExtraAllowance(double x)
{
    IslandPath* path = currentPathOrLast();
    if (x > 0 && path)
        path->setPathValue(x);
}

void Item::setPathTableIndex(int index)
{
    IslandPath* path = currentPathOrLast();
    if (index < 0 || !path)
        return;
    path->tableIndex = index;
    path->referenceNumber = -1;
}

void Item::markPathForJobNotch()
{
    IslandPath* path = currentPathOrLast();
    if (owner && owner->notchTemplate() && path)
        path->endHoleRequest = 1;
}

void Item::connectorNotchPath(int side, int code, int endSelector, double value)
{
    beginUnlabelledConnectorPath(LeftSide, CutLayer);
    appendElementDirect(new NamedNotchElement(side, code, endSelector, value), 0);
    finishPath();
}

void Item::namedNotchPath(int notchIndex, int side)
{
    beginPath(LeftSide, CutLayer);
    auto* notch = new NamedNotchElement(side, 0, 0, 0);
    notch->notchIndex = notchIndex;
    appendElementDirect(notch, 0);
    finishPath();
}

void Item::connectorNamedNotchPath(int side, int code)
{
    beginConnectorPath(LeftSide, CutLayer);
    auto* notch = new NamedNotchElement(side, code, 0, 0);
    notch->notchIndex = Takeoff().notchIndexA;
    appendElementDirect(notch, 0);
    finishPath();
}
