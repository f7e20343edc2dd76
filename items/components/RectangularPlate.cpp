/*
 * Lays out one part as a closed clockwise walk of relative edges, either the plain outline or the
 * cross. The constructor and setHoleGrid only store values; each development clears the parts and
 * draws them afresh, so a hole grid must be set before developFlatPattern runs. Islands are copied
 * onto part 0, so they are placed after it.
 */
#include "items/components/RectangularPlate.h"

#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"

RectangularPlate::RectangularPlate(Item* owner, double width, double depth, const Passer* passer, double margin,
                                   int extend, int plain, const int32_t* notches)
    : PatternComponent(owner), width(width), depth(depth), margin(margin), extend(extend), plain(plain)
{
    if (passer) {
        cornerSeam = passer->int2(0);
        edgeConnector = passer->int1(0);
        if (const PathElement* given = passer->object(0))
            cornerNotch = static_cast<NotchElement*>(given->clone());
    }
    if (notches) {
        hasCornerNotches = true;
        for (int i = 0; i < 4; ++i)
            cornerNotches[i] = notches[i];
    }
}

RectangularPlate::~RectangularPlate()
{
    delete cornerNotch;
}

void RectangularPlate::setHoleGrid(int columnCount, int holes, double x, double y, double columnStep,
                                   double holeStep, double diameter)
{
    columns = columnCount;
    holesPerColumn = holes;
    xOffset = x;
    yOffset = y;
    columnSpacing = columnStep;
    holeSpacing = holeStep;
    holeDiameter = diameter;
}

// The plain outline starts at its top-left corner and runs downwards, so the inner area's corner
// lies at (margin, -margin).
void RectangularPlate::placeIsland(const Island* island, double x, double y)
{
    addIslandCopyTo(0, island, x + margin, y - margin);
}

void RectangularPlate::nextCornerPath(int corner, int flag)
{
    if (!hasCornerNotches) {
        if (cornerNotch)
            addElement(cornerNotch, 1);
        return;
    }
    // A named notch has a path of its own, so the running cut path must end before it and a new
    // one begin for the next edge.
    finishPath();
    namedNotchPath(cornerNotches[corner & 3], flag);
    beginPath(LeftSide, CutLayer);
}

void RectangularPlate::developFlatPattern()
{
    resetParts(1);
    if (plain)
        drawPlain();
    else
        drawCross();
}

void RectangularPlate::drawPlain()
{
    const double s = 2 * margin;
    useSeam(cornerSeam, 0, 1, 0);
    beginPart();
    // One nonzero count is enough to draw the grid. It is measured from the inner area's
    // bottom-left corner, and the point is reset afterwards so these moves don't shift the
    // outline.
    if (columns != 0 || holesPerColumn != 0) {
        moveBy(margin, -(margin + depth));
        moveBy(xOffset, yOffset);
        drawHoleGrid(columns, holesPerColumn, columnSpacing, holeSpacing, holeDiameter);
        resetCurrentPoint();
    }
    beginIsland(IslandOuter, 1);
    if (hasCornerNotches)
        beginPath(LeftSide, CutLayer);
    else
        beginSeamPath(LeftSide, CutLayer);
    lineByPolar(s + width, 0);
    nextCornerPath(2, 1);
    lineByPolar(s + depth, 270);
    nextCornerPath(3, 0);
    lineByPolar(s + width, 180);
    // With a connector the last edge is drawn apart from the running path, and corners 0 and 1
    // take no notch.
    if (edgeConnector == 0) {
        nextCornerPath(0, 1);
        lineByPolar(s + depth, 90);
        nextCornerPath(1, 0);
        finishPath();
    } else {
        finishPath();
        drawConnectorEdge(s + depth, 90, edgeConnector, 0, 0, 0, 1, 0, 1, 1);
    }
    finishIsland(1, 0);
    finishPart(0, 0);
}

void RectangularPlate::drawCross()
{
    double e = 0;
    int mode = 1;
    const double value = connectorValue0(edgeConnector);
    // A connector value above the margin widens the face by the excess on both sides: margin 10
    // and value 15 give e = 10, so a width of 100 is drawn as 110.
    if (extend && value > margin) {
        e = 2 * (value - margin);
        mode = 0;
    }
    const double a = margin, w = width + e, d = depth + e;
    const int c = edgeConnector, seam = cornerSeam;
    useSeam(seam, 1, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    // The steps of length a cancel in both directions, so the walk closes for whatever w and d
    // result above.
    drawSeamLine(a, 0, seam, 1, 0, 0);
    drawSeamLine(a, 90, seam, 0, 0, 0);
    drawConnectorEdge(w, 0, c, 0, 0, 1, mode, 0, 1, 1);
    drawSeamLine(a, 270, seam, 0, 0, 0);
    drawSeamLine(a, 0, seam, 1, 0, 0);
    drawConnectorEdge(d, 270, c, 1, 1, 0, mode, 0, 1, 1);
    drawSeamLine(a, 180, seam, 1, 0, 0);
    drawSeamLine(a, 270, seam, 0, 0, 0);
    drawConnectorEdge(w, 180, c, 0, 0, 1, mode, 0, 1, 1);
    drawSeamLine(a, 90, seam, 0, 0, 0);
    drawSeamLine(a, 180, seam, 1, 0, 0);
    drawConnectorEdge(d, 90, c, 1, 1, 0, mode, 0, 1, 1);
    finishIsland(1, 0);
    finishPart(0, 0);
}
