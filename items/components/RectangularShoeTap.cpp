/*
 * Lays out a rectangular shoe branch as flat parts and as a 3D model. Its heel is either a
 * straight slant or a quarter circle and widens the foot from width to width + radius. The
 * constructor sets length, step, radius and footprint; developFlatPattern, and buildModel if
 * connectors are modelled, reduce them through applyAllowances before drawing. The cheeks come as
 * two mirrored parts or joined to the back in one, while the heel is a separate strip in both
 * cases.
 */
#include "items/components/RectangularShoeTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

enum : int { MessageShoeBack = 1108, MessageShoeHeel = 1109, MessageShoeCheek = 1110, MessageShoeCheekMirrored = 1111 };
// The strips' fifth list: the back strip, a square heel and a round one.
enum : int { ShoeStripSquareHeel = 0, ShoeStripRoundHeel = 1, ShoeStripBack = 3 };
// A notch size that asks for the connector's own notch.
constexpr double ShoeConnectorNotchSize = -2;
constexpr int ShoeLineStyle = 63;
constexpr int ShoeAllViews = 63;

// Clones the passer's element so that the tap owns its notch independently of the caller. Without
// a passer or an object at that place the result is null, which the drawing methods test for. The
// cast requires the object to be a NotchElement.
NotchElement* ShoeNotchCopy(const Passer* passer, int i)
{
    const PathElement* given = passer ? passer->object(i) : nullptr;
    return given ? static_cast<NotchElement*>(given->clone()) : nullptr;
}

} // namespace

RectangularShoeTap::RectangularShoeTap(Item* owner, double width, double depth, double length, double step,
                                       double radius, int squareHeel, int onePiece, const Passer* passer,
                                       int radiusGiven)
    : PatternComponent(owner), width(width), depth(depth), length(length), step(step),
      radius(radiusGiven ? radius : length - step), squareHeel(squareHeel), onePiece(onePiece),
      radiusGiven(radiusGiven)
{
    // this-> is needed because the parameter hides the member, and the parameter may be a value
    // that was not given. With length 300, step 50 and width 200 the radius becomes 250 and the
    // footprint 450.
    footprint = width + this->radius;
    if (passer) {
        endA = passer->int1(0);
        endB = passer->int1(1);
        seam = passer->int2(0);
    }
    heelNotch = ShoeNotchCopy(passer, 0);
    stripNotch = ShoeNotchCopy(passer, 1);
    foldNotch = ShoeNotchCopy(passer, 2);
}

RectangularShoeTap::~RectangularShoeTap()
{
    // These are the clones made in the constructor; deleting a null one does nothing.
    delete heelNotch;
    delete stripNotch;
    delete foldNotch;
}

// Works on the stored sizes, so each call takes the allowances off again. With length 300, step
// 50, allowances of 10 and 5 and no radius given, length becomes 285, step 40, radius 245 and
// footprint 445.
void RectangularShoeTap::applyAllowances(int raiseStep)
{
    const double a = connectorAllowance(endA);
    length -= std::fabs(a) + std::fabs(connectorAllowance(endB));
    step = a < step ? step - a : 0;
    if (!radiusGiven)
        radius = length - step;
    footprint = radius + width;
    // Raised only after radius and footprint are settled, so those keep the values of the reduced
    // step.
    if (raiseStep)
        step += a;
}

double RectangularShoeTap::heelLength() const
{
    // Length of the heel strip along the slant or the quarter circle. A radius of 250 and a rise
    // of 250 give about 353.6 for the square heel and 392.7 for the round one.
    return squareHeel ? std::hypot(radius, length - step) : Pi * radius / 2;
}

Island* RectangularShoeTap::footprintIsland()
{
    drawRoundedRectangle(depth, footprint, 0, 0, 1, 1, 0, 0);
    return takeLooseIsland();
}

void RectangularShoeTap::developFlatPattern()
{
    applyAllowances(0);
    resetParts(1);
    if (onePiece) {
        setTitle(MessageShoeBack);
        drawOnePiece();
    } else {
        setTitle(MessageShoeCheek);
        drawCheek(0);
        setTitle(MessageShoeCheekMirrored);
        drawCheek(1);
        setTitle(MessageShoeBack);
        drawStrip(ShoeStripBack, {length});
    }
    setTitle(MessageShoeHeel);
    // The heel strip has two lengths, the straight step and the heel itself, whereas the back
    // strip is one plain length.
    drawStrip(squareHeel ? ShoeStripSquareHeel : ShoeStripRoundHeel, {step, heelLength()});
    addBend(0, VectorAngle(length - step, radius, false, 0.01), endB, 0);
}

void RectangularShoeTap::drawHeelEdge()
{
    beginSeamPath(LeftSide, CutLayer);
    // Climbs from the tip of the foot to the top. The slant meets the step at a corner, which gets
    // the notch if there is a step; the arc from 270 to 360 ends vertically and runs smoothly into
    // it. The arc rises by radius, which equals length - step when no radius was given.
    if (squareHeel) {
        lineBy(radius, length - step);
        if (step != 0 && heelNotch)
            addElement(heelNotch, 1);
    } else {
        arcBy(radius, 270, 360, 0);
    }
    lineByPolar(step, 90);
    finishPath();
}

// The outline closes because the heel edge comes back by radius across and by the full length up:
// footprint - radius is width again.
void RectangularShoeTap::drawCheek(int mirror)
{
    useSeam(seam, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(width, 0, endA, 0, 0, 1, 1, 0, 1, 1);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(length, 270);
    finishPath();
    drawConnectorEdge(footprint, 180, endB, 0, 0, 1, 1, 0, 1, 1);
    drawHeelEdge();
    finishIsland(1, 0);
    if (mirror)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

// A connector with fold lines takes precedence, then a notch of the tap's own. The connector's
// notch is the fallback, also when foldNotch merely asks for it through its size, and then its
// opening is passed on.
void RectangularShoeTap::markFold(int connectorKind)
{
    if (connectorKind)
        drawConnectorFoldLine(endA, 90);
    else if (foldNotch && foldNotch->size != ShoeConnectorNotchSize)
        addElement(foldNotch, 1);
    else
        addConnectorNotch(endA, 0, foldNotch ? foldNotch->opening : 0);
}

void RectangularShoeTap::drawOnePiece()
{
    ConnectorRecordFacts record;
    connectorDefinition(endA, record);
    const int kind = record.foldLines;
    const int plainEnds = kind == 0 && !foldNotch;
    useSeam(seam, 0, 1, 0);
    beginPart();
    // One bend for each of the two folds between the three walls.
    addBend(0, -90, 0, 0);
    addBend(0, -90, 0, 0);
    beginIsland(IslandOuter, 1);
    // Only ends that meet at a fold receive plainEnds; the outer ends of the first and last edge
    // keep 1.
    drawConnectorEdge(width, 0, endA, 0, 0, 1, 1, 0, plainEnds, 1);
    if (!plainEnds)
        markFold(kind);
    drawConnectorEdge(depth, 0, endA, 0, 0, 0, 1, 0, plainEnds, plainEnds);
    if (!plainEnds)
        markFold(kind);
    drawConnectorEdge(width, 0, endA, 0, 0, 1, 1, 0, 1, plainEnds);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(step, 270);
    if (squareHeel) {
        if (step != 0 && heelNotch)
            addElement(heelNotch, 1);
        // Mirror image of the heel edge on the left. The foot is therefore wider than the top by
        // twice the radius: width 200, depth 100 and radius 250 give 500 at the top and 1000 at
        // the foot.
        lineBy(radius, -(length - step));
    } else {
        arcBy(radius, 180, 270, 0);
    }
    finishPath();
    drawConnectorEdge(footprint, 180, endB, 0, 0, 1, 1, 0, 1, 1);
    drawConnectorEdge(depth, 180, endB, 0, 0, 0, 1, 0, 1, 1);
    drawConnectorEdge(footprint, 180, endB, 0, 0, 1, 1, 0, 1, 1);
    drawHeelEdge();
    finishIsland(1, 0);
    finishPart(0, 0);
}

void RectangularShoeTap::drawStrip(int heelKind, const std::vector<double>& segments)
{
    Passer passer;
    passer.addInt1(endA);
    passer.addInt1(endB);
    passer.addInt2(seam);
    passer.addInt3(1);
    passer.addInt3(1);
    // Added only when present, so the strip receives no object at all instead of a null one.
    if (stripNotch)
        passer.addObject(stripNotch);
    passer.addInt5(heelKind);
    drawStripPart(depth, segments, &passer, 0, -1, 2, 0);
}

void RectangularShoeTap::buildModel(const Point3D& origin, double angle, int outletConnector, int wallConnector)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    if (connectorsInModelSetting())
        applyAllowances(1);
    const double W = width, H = depth, L = length, s = step, R = radius;
    model->beginGroup();
    // Points of one cheek in order: heel tip, top of the heel, near and far top corners, far foot
    // corner. The origin lies under the middle of the top opening: W = 200 and R = 250 put p1 at
    // -350, p2 at -100 and p4 at 100.
    const Point3D p1(origin.x - (W / 2 + R), origin.y, origin.z + H / 2);
    const Point3D p2(p1.x + R, p1.y + L - s, p1.z);
    const Point3D p3(p2.x, p2.y + s, p2.z);
    const Point3D p4(p3.x + W, p3.y, p3.z);
    const Point3D p5(p4.x, p4.y - L, p4.z);
    const auto lower = [H](const Point3D& p) { return Point3D(p.x, p.y, p.z - H); };
    const Point3D p6 = lower(p1), p7 = lower(p2), p8 = lower(p3), p9 = lower(p4), p10 = lower(p5);
    const int segments = segmentSetting();
    std::unique_ptr<Def3DArc> upper, below;
    if (squareHeel) {
        model->addLine(p1, p2, ShoeAllViews, ShoeLineStyle);
        model->addLine(p6, p7, ShoeAllViews, ShoeLineStyle);
    } else {
        // The centre stands R above the heel tip, so the arc starts level at p1 and ends upright
        // above it.
        const Point3D centre(p1.x, p1.y + R, p1.z);
        upper = std::make_unique<Def3DArc>(centre, R, 270, 360, ShoeAllViews, segments, 0, 0, 0);
        below = std::make_unique<Def3DArc>(lower(centre), R, 270, 360, ShoeAllViews, segments, 0, 0, 0);
        // The model receives clones because the originals are used again below to build the faces
        // and are freed on return.
        model->addEntity(static_cast<Def3D*>(upper->clone()));
        model->addEntity(static_cast<Def3D*>(below->clone()));
    }
    // The slanted or curved heel edges are not in this list, as the branches above have already
    // added them.
    const Point3D lines[][2] = {{p2, p3}, {p3, p4}, {p4, p5}, {p5, p1}, {p7, p8},  {p8, p9}, {p9, p10},
                                {p10, p6}, {p1, p6}, {p2, p7}, {p3, p8}, {p4, p9}, {p5, p10}};
    for (const auto& line : lines)
        model->addLine(line[0], line[1], ShoeAllViews, ShoeLineStyle);
    if (squareHeel) {
        // A repeated corner turns the quad into a triangle. It covers the cheek from the heel to
        // the line p2 to p5, and the quad further down covers the rest; for the round heel a fan
        // to p5 does the same.
        model->addQuadFace(p1, p2, p5, p1, 5, -1, 0, 0);
        model->addQuadFace(p6, p7, p10, p6, 5, -1, 0, 0);
        model->addQuadFace(p1, p2, p7, p6, 15, -1, 0, 0);
    } else {
        model->joinRings(*upper, *below, 10, 0, 0, 0, 0, 0);
        model->addFanToPoint(*upper, p5, 0, 0);
        model->addFanToPoint(*below, p10, 0, 0);
    }
    model->addQuadFace(p2, p3, p4, p5, 7, -1, 0, 0);
    model->addQuadFace(p7, p8, p9, p10, 7, -1, 0, 0);
    model->addQuadFace(p2, p3, p8, p7, 15, -1, 0, 0);
    model->addQuadFace(p4, p5, p10, p9, 15, -1, 0, 0);
    model->addRectangularRun(0, origin, W, H, 180, 0, 0, 0, wallConnector, 0);
    // The midpoint of the diagonal from p3 to p9 is the centre of the top opening.
    const Point3D outlet((p3.x + p9.x) / 2, (p3.y + p9.y) / 2, (p3.z + p9.z) / 2);
    model->addRectangularRun(0, outlet, W, H, 0, 0, 0, 0, outletConnector, 0);
    model->endGroup();
    if (angle != 0)
        model->rotateGroup(origin, angle, 0, 0);
}
