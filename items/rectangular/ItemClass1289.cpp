/*
 * Develops and models a straight rectangular duct whose upper face steps up over a rectangular
 * hump and down again. readDimensions splits the length into the runs before and after the hump,
 * and the flat pattern and the model are both built from these. The flat pattern is either one
 * wrap of side, flat face and side or three separate parts, followed in both cases by the face
 * over the hump. developFlatPattern shortens the shared runs for the connectors, so readDimensions
 * must run again before they are used as full sizes.
 */
#include "items/rectangular/ItemClass1289.h"

#include "geometry/Island.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// Dimension 5's one special value: the hump's centre not given.
const int32_t HumpCentreNames[] = {837, -1};
// Shortest sizes and runs, in unit scales.
constexpr double HumpShortest = 0.2;

} // namespace

ItemClass1289::ItemClass1289(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 300}, {1, 300}, {120, 800}, {50, 100}, {197, 100}, {1048, 400}});
    this->patternNumber = patternNumber;
}

void ItemClass1289::upgradeParameters()
{
    if (Parameter* p = parameter(HumpCentre))
        p->setSpecialValues(HumpCentreNames);
    // Guarded by the version so that the option is added once; its default 0 selects the single
    // wrap.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(Separate, 0, 67, NoYesChoices));
        parameterSetVersion = 2;
    }
}

void ItemClass1289::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    Len = parameterValue(Length);
    Hl = parameterValue(HumpLength);
    Hh = parameterValue(HumpHeight);
    // With no centre given the hump sits in the middle. Len = 800 and Hl = 100 then give centre =
    // 400 and 350 for both before and after.
    centre = parameterSpecialIndex(HumpCentre) == 0 ? Len / 2 : parameterValue(HumpCentre);
    setParameterFallback(HumpCentre, centre);
    before = centre - Hl / 2;
    after = Len - before - Hl;
}

int ItemClass1289::checkDimensions(int)
{
    const double shortest = HumpShortest * unitScale();
    for (int n = Width; n <= HumpCentre; ++n)
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    // The runs are derived values, so they have to be worked out before this test. Each size may
    // be in range while the hump still reaches an end: Len = 800, Hl = 100 and a centre of 50
    // leave before = 0.
    readDimensions();
    if (before < shortest || after < shortest)
        return HumpCentre;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1289::drawHumpEdge(bool forward)
{
    // The hump's corners take a notch marker; the folds into and out of it open the other way.
    const double rise = forward ? 90 : 270, along = forward ? 0 : 180;
    // The hump face selects its seam with 1 where this edge uses 0, as the two are joined along
    // this line. Forward runs left to right with the hump upwards; backward starts with the after
    // run and goes downwards, so in the wrap both humps point out of the outline.
    useSeam(1, 0, 1, 0);
    beginSeamPath(1, 0);
    lineByPolar(forward ? before : after, along);
    addSeamMarkerNotch(-1);
    lineByPolar(Hh, rise);
    addSeamMarkerNotch(180);
    lineByPolar(Hl, along);
    addSeamMarkerNotch(180);
    lineByPolar(Hh, rise + 180);
    addSeamMarkerNotch(-1);
    lineByPolar(forward ? after : before, along);
    finishPath();
}

void ItemClass1289::drawEndEdges(int end, double angle, bool wrap)
{
    // The wrap's end is side, flat face, side, or W + D + W; the order reads the same in both
    // directions, so both ends can share it.
    if (wrap)
        drawConnectorEdge(W, angle, end, 0, 0, 1, 1, 0, 1, 1);
    drawConnectorEdge(D, angle, end, 1, 1, 0, 1, 0, 1, 1);
    if (wrap)
        drawConnectorEdge(W, angle, end, 0, 0, 1, 1, 0, 1, 1);
}

void ItemClass1289::drawWrap()
{
    beginPart();
    for (int fold = 0; fold < 3; ++fold)
        addBend(0, -90, 0, 0);
    beginIsland(IslandOuter, 1);
    // The outline goes up end 1, along the upper hump edge, down end 2 and back along the lower
    // one. It closes because both hump edges advance by before + Hl + after.
    drawEndEdges(1, 90, true);
    drawHumpEdge(true);
    drawEndEdges(2, 270, true);
    drawHumpEdge(false);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1289::drawSeparateFaces()
{
    // Side 1 carries the hump on its lower edge, side 2 on its upper one; the flat face between them.
    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(W, 90, 1, 0, 0, 1, 1, 0, 1, 1);
    drawSeamLine(Len, 0, 1, 0, 0, 0);
    drawConnectorEdge(W, 270, 2, 0, 0, 1, 1, 0, 1, 1);
    drawHumpEdge(false);
    finishIsland(1, 0);
    finishPart(1, 0);

    beginPart();
    beginIsland(IslandOuter, 1);
    drawEndEdges(1, 90, false);
    // The flat face passes 1 in its seam lines where the sides pass 0, since these edges are
    // joined to each other.
    drawSeamLine(Len, 0, 1, 1, 0, 1);
    drawEndEdges(2, 270, false);
    drawSeamLine(Len, 180, 1, 1, 0, 1);
    finishIsland(1, 0);
    finishPart(1, 0);

    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(W, 90, 1, 0, 0, 1, 1, 0, 1, 1);
    drawHumpEdge(true);
    drawConnectorEdge(W, 270, 2, 0, 0, 1, 1, 0, 1, 1);
    drawSeamLine(Len, 180, 1, 0, 0, 0);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1289::drawHumpFace()
{
    // The face over the hump, laid flat: the hump's rises become runs along the face.
    useSeam(1, 1, 1, 0);
    beginPart();
    // One fold for each break between the five runs; the folds at the hump's foot turn opposite to
    // those at its top.
    const double folds[] = {90, -90, -90, 90};
    for (double fold : folds)
        addBend(0, fold, 0, 0);
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(D, 90, 1, 1, 1, 0, 1, 0, 1, 1);
    // The runs add up to Len + 2 Hh, the length of the side's hump edge: 350 + 100 + 100 + 100 +
    // 350 = 1000 for a duct of 800.
    const double runs[] = {before, Hh, Hl, Hh, after};
    auto edge = [&](double along, bool forward) {
        beginSeamPath(1, 0);
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                addSeamMarkerNotch(-1);
            // The way back takes the runs in reverse, so the notches face each other across the
            // part even when before and after differ.
            lineByPolar(runs[forward ? i : 4 - i], along);
        }
        finishPath();
    };
    edge(0, true);
    drawConnectorEdge(D, 270, 2, 1, 1, 0, 1, 0, 1, 1);
    edge(180, false);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1289::developFlatPattern()
{
    readDimensions();
    // The connectors' allowances come off the runs at the ends.
    const double c1 = connectorAllowance(1), c2 = connectorAllowance(2);
    // Len drops by the same total as the two runs, which keeps before + Hl + after equal to Len;
    // otherwise the straight edges would no longer match the hump edges. Allowances of 10 turn
    // 350, 350 and 800 into 340, 340 and 780.
    before -= c1;
    after -= c2;
    Len -= c1 + c2;
    resetParts(1);
    if (optionValue(Separate) == 1)
        drawSeparateFaces();
    else
        drawWrap();
    drawHumpFace();
}

// ------------------------------------------------------------------------------------------------
// Model: the side profile in the plane z = 0, along +x, the duct's depth towards -z

void ItemClass1289::fillModel(Pattern3d* model)
{
    // Read afresh, because a flat pattern made earlier leaves the runs and Len shortened.
    readDimensions();
    Point3D front[8];
    front[0] = Point3D(0, 0, 0);
    front[1] = front[0].plusY(W);
    front[2] = front[1].plusX(before);
    front[3] = front[2].plusY(Hh);
    front[4] = front[3].plusX(Hl);
    front[5] = front[4].minusY(Hh);
    front[6] = front[5].plusX(after);
    front[7] = front[6].minusY(W);
    Point3D back[8];
    for (int i = 0; i < 8; ++i)
        back[i] = front[i].minusZ(D);
    // The sides: the duct's rectangle and the hump's, each twice.
    for (const Point3D* side : {front, back}) {
        addSolidQuad(*model, side[0], side[1], side[6], side[7], 15);
        addSolidQuad(*model, side[2], side[3], side[4], side[5], 14);
    }
    addSolidQuad(*model, front[7], back[7], back[0], front[0], 15);
    // Covers the five upper faces from front[1] to front[6]. The steps 0 to 1 and 6 to 7 are left
    // out, as they are the duct's open ends.
    for (int i = 1; i < 6; ++i)
        addSolidQuad(*model, front[i], back[i], back[i + 1], front[i + 1], 15);
    model->annotateDimension(Width, midpoint(front[0], front[1]), AllViews, 0, 0);
    model->annotateDimension(Depth, midpoint(front[0], back[0]), AllViews, 0, 0);
    model->annotateDimension(Length, midpoint(front[0], front[7]), AllViews, 0, 0);
    model->annotateDimension(HumpLength, midpoint(front[3], front[4]), AllViews, 0, 0);
    model->annotateDimension(HumpHeight, midpoint(front[4], front[5]), AllViews, 0, 0);
    model->annotateDimension(HumpCentre, midpoint(front[1], front[2]), AllViews, 0, 0);
    const Point3D end1 = Point3D(0, W / 2, -D / 2), end2 = end1.plusX(Len);
    model->annotateConnector(end1, AllViews, 0, 0, 0);
    model->annotateConnector(end2, AllViews, 0, 0, 0);
    model->annotateSeam(midpoint(front[1], back[1]), AllViews, 0, 0);
    model->addConnectorSolid(end1, 90, 1, 0, 0, 0, 0);
    model->addConnectorSolid(end2, 270, 2, 0, 0, 0, 0);
}
