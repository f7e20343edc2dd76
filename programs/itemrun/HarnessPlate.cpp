#include "programs/itemrun/HarnessPlate.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/Island.h"
#include "items/model/ItemOwner.h"

namespace {

enum : int { Width, Height, Radius, Hole };
enum : int { CutLayer = 0, LeftSide = 1 };
constexpr int ClockwiseArc = 1;

} // namespace

HarnessPlate::HarnessPlate(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(new Parameter(Width, 200));
    addParameter(new Parameter(Height, 100));
    addParameter(new Parameter(Radius, 10));
    addParameter(new Parameter(Hole, 0));
    if (GetDatabase().setup().unitSystem != 0)
        for (Parameter* p : parameters)
            p->convertDefaultToInches();
    this->patternNumber = patternNumber;
}

int HarnessPlate::checkDimensions(int)
{
    double r = parameterValue(Radius);
    if (r < 0)
        return Radius;
    if (parameterValue(Width) <= 2 * r)
        return Width;
    if (parameterValue(Height) <= 2 * r)
        return Height;
    double hole = parameterValue(Hole);
    if (hole < 0 || hole >= parameterValue(Width) - 2 * r || hole >= parameterValue(Height) - 2 * r)
        return Hole;
    return DimensionsValid;
}

void HarnessPlate::adjustDimensionsForThickness()
{
    addDoubleThickness(Width);
    addDoubleThickness(Height);
}

void HarnessPlate::declareConnectors()
{
    declareConnector(Width, Height, 1, 0, "Bottom", 1);
    declareConnector(Width, Height, 1, 0, "Top", 1);
    declareSeam(2, 1, "Side");
}

void HarnessPlate::selectSeam(int n, int side)
{
    SeamReferenceFacts reference;
    bool found = seamReference(n, reference);
    seamReferenceNumber = found ? n : -1;
    seamIndex = reference.seamIndex;
    seamSide = side;
    seamAllowanceFlag = 1;
    seamLetter = 0;
}

void HarnessPlate::selectConnector(int n, int end)
{
    ConnectorReferenceFacts reference;
    bool found = connectorReference(n, reference);
    connectorReferenceNumber = found ? n : -1;
    connectorIndex = reference.connectorIndex;
    connectorEnd = end;
    connectorAllowanceFlag = 1;
    connectorEndSelector = 0;
}

void HarnessPlate::developFlatPattern()
{
    resetParts(1);
    double w = parameterValue(Width);
    double h = parameterValue(Height);
    double r = parameterValue(Radius);
    double hole = parameterValue(Hole);

    setTitleText("Plate");
    beginPart();
    setPartAngle(0);
    beginIsland(IslandOuter, 1);
    // Clockwise from the foot of the left side.
    setPenPosition(0, r);
    selectSeam(1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineBy(0, h - 2 * r);
    arcBy(r, 180, 90, ClockwiseArc);
    finishPath();
    selectConnector(2, 2);
    beginConnectorPath(LeftSide, CutLayer);
    lineBy(w - 2 * r, 0);
    arcBy(r, 90, 0, ClockwiseArc);
    finishPath();
    selectSeam(1, 1);
    beginSeamPath(LeftSide, CutLayer);
    lineBy(0, -(h - 2 * r));
    arcBy(r, 0, 270, ClockwiseArc);
    finishPath();
    selectConnector(1, 1);
    beginConnectorPath(LeftSide, CutLayer);
    lineBy(-(w / 2 - r), 0);
    addSectionSizedElement(0, 0);
    lineBy(-(w / 2 - r), 0);
    arcBy(r, 270, 180, ClockwiseArc);
    finishPath();
    finishIsland(0, 0);
    if (hole > 0) {
        beginIsland(IslandInner, 1);
        beginPath(LeftSide, CutLayer);
        setPenPosition(w / 2, h / 2);
        addCircle(hole / 2, 0, 0);
        finishPath();
        finishIsland(0, 0);
    }
    finishPart(1, 1);
}
