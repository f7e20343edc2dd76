/*
 * Draws a rounded plate as one closed clockwise outline of four paths, with an optional hole as a
 * second island. The pen moves are relative, so each path starts where the previous one ended and
 * their order cannot change. checkDimensions keeps the straight runs longer than zero, which the
 * drawing relies on.
 */
#include "programs/itemrun/HarnessPlate.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/Island.h"
#include "foundation/Point3.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

namespace {

enum : int { Width, Height, Radius, Hole };
enum : int { CutLayer = 0, LeftSide = 1 };
constexpr int ClockwiseArc = 1;
// The model's slab when the job item's material gives no thickness.
constexpr double SlabWithoutMaterial = 1;
// The six faces of a box, each drawn with all its edges.
constexpr int AllFaces = 63;
constexpr int HoleSegments = 24;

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
    // The sides must be longer than their two corners: with a radius of 10 a width of 20 is
    // refused, as no straight run would be left.
    if (parameterValue(Width) <= 2 * r)
        return Width;
    if (parameterValue(Height) <= 2 * r)
        return Height;
    double hole = parameterValue(Hole);
    // At 200 x 100 with a radius of 10 the hole must be below 80, the smaller of 180 and 80.
    // Exactly 0 passes and means no hole.
    if (hole < 0 || hole >= parameterValue(Width) - 2 * r || hole >= parameterValue(Height) - 2 * r)
        return Hole;
    return DimensionsValid;
}

// Only the outer sizes grow; the corner radius and the hole keep their values.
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
    // The second argument tells the two sides of seam 1 apart: 0 here on the left, 1 on the right.
    useSeam(1, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    // With the defaults the line runs from (0, 10) to (0, 90), and the arc turns from there to
    // (10, 100), where the top path begins.
    lineBy(0, h - 2 * r);
    arcBy(r, 180, 90, ClockwiseArc);
    finishPath();
    useEndConnector(2, 2, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
    lineBy(w - 2 * r, 0);
    arcBy(r, 90, 0, ClockwiseArc);
    finishPath();
    useSeam(1, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineBy(0, -(h - 2 * r));
    arcBy(r, 0, 270, ClockwiseArc);
    finishPath();
    useEndConnector(1, 1, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
    // The bottom is drawn in two halves to put the notch between them. With the defaults the pen
    // goes from (190, 0) to (100, 0), then to (10, 0), and the last arc ends at the starting point
    // (0, 10).
    lineBy(-(w / 2 - r), 0);
    addSectionSizedElement(0, 0);
    lineBy(-(w / 2 - r), 0);
    arcBy(r, 270, 180, ClockwiseArc);
    finishPath();
    finishIsland(0, 0);
    if (hole > 0) {
        // The hole is an island of its own in the same part, so it has to be finished before
        // finishPart.
        beginIsland(IslandInner, 1);
        beginPath(LeftSide, CutLayer);
        setPenPosition(w / 2, h / 2);
        addCircle(hole / 2, 0, 0);
        finishPath();
        finishIsland(0, 0);
    }
    finishPart(1, 1);
}

void HarnessPlate::fillModel(Pattern3d* model)
{
    const double w = parameterValue(Width);
    const double h = parameterValue(Height);
    const double hole = parameterValue(Hole);
    const double thickness = materialThickness();
    model->addPrism(Point3(0, 0), Point3(w, 0), Point3(w, h), Point3(0, h), thickness > 0 ? thickness : SlabWithoutMaterial,
                    AllFaces, AllFaces);
    if (hole > 0)
        model->addCircle(hole / 2, Point3D(w / 2, h / 2, 0), AllViews, HoleSegments);
    model->annotateDimension(Width, Point3D(w / 2, 0, 0), AllViews, 0, 1);
    model->annotateDimension(Height, Point3D(w, h / 2, 0), AllViews, 1, 0);
    model->annotateDimension(Hole, Point3D(w / 2, h / 2, 0), AllViews, 0, 0);
    // Connector 1 is the bottom end, 2 the top; the seam runs up the sides.
    model->annotateConnector(Point3D(w / 2, 0, 0), AllViews, 0, 2, AlignCentred);
    model->annotateConnector(Point3D(w / 2, h, 0), AllViews, 0, -1, AlignCentred);
    model->annotateSeam(Point3D(0, h / 2, 0), AllViews, -1, 0);
}
