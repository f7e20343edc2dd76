/*
 * Draws the cap as one closed outline, side, round end, side, round end, and then lets callers put
 * openings on it. Each piece of the path starts where the one before it ended, so the order of the
 * calls in drawBlank is part of the shape.
 */
#include "items/components/OvalCapPlate.h"

#include "geometry/Island.h"
#include "items/components/RectanglePanel.h"
#include "items/model/ItemInternal.h"

#include <memory>

OvalCapPlate::OvalCapPlate(Item* owner, double width, double height, double firstFlange, double secondFlange)
    : PatternComponent(owner), width(width), height(height), firstFlange(firstFlange), secondFlange(secondFlange),
      flat(width - height), radius(height / 2)
{
}

void OvalCapPlate::beginSidePath(int connectorSides)
{
    if (connectorSides)
        beginConnectorPath(LeftSide, CutLayer);
    else
        beginPath(LeftSide, CutLayer);
}

// One straight side with its flange, out along angle + 90 and back: F1, the mark, F2, the side, F2, the mark,
// F1.
void OvalCapPlate::drawSide(double angle, int connectorSides)
{
    // Without F2 the mark would fall on the flange's own outer edge, so it is left out.
    const bool marked = secondFlange > 0;
    beginSidePath(connectorSides);
    lineByPolar(firstFlange, angle + 90);
    if (marked)
        addSectionSizedElement(0, 0);
    lineByPolar(secondFlange, angle + 90);
    lineByPolar(flat, angle);
    lineByPolar(secondFlange, angle + 270);
    if (marked)
        addSectionSizedElement(0, 0);
    lineByPolar(firstFlange, angle + 270);
    finishPath();
}

void OvalCapPlate::drawBlank(int connector)
{
    resetParts(1);
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(connector, 0, 1, 0);
    const int connectorSides = firstFlange + secondFlange <= 0;
    // For 500 x 200 the flat is 300 and the pen starts at (-150, 100). The first side ends at
    // (150, 100), the arc at (150, -100), the second side at (-150, -100), and the last arc closes
    // the outline.
    moveBy(-flat / 2, height / 2);
    drawSide(0, connectorSides);
    beginConnectorPath(LeftSide, CutLayer);
    arcBy(radius, 90, 270, 1);
    finishPath();
    drawSide(180, connectorSides);
    beginConnectorPath(LeftSide, CutLayer);
    arcBy(radius, 270, 90, 1);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

void OvalCapPlate::addIsland(const Island* island, double x, double y)
{
    // Part 0 is the plate made by drawBlank, which therefore has to run first.
    addIslandCopyTo(0, island, x, y);
}

void OvalCapPlate::addPanel(RectanglePanel& panel)
{
    // drawPart hands over its island and the plate takes a copy, so the original is deleted here;
    // a panel that is not valid adds nothing.
    std::unique_ptr<Island> island(panel.drawPart());
    if (island)
        addIslandCopyTo(0, island.get(), panel.x, panel.y);
}
