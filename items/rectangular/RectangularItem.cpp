/*
 * Supplies the steps that rectangular fittings share: adding dimensions, declaring connectors and
 * seams, building model faces and drawing cheeks and wrapper strips. Connectors refer to
 * parameters by index, so a class using these bodies must number its dimensions to suit. Model
 * faces pass through addSolidQuad, which filters out collapsed ones, so callers need not test for
 * zero sizes.
 */
#include "items/rectangular/RectangularItem.h"

#include "items/model/ConnectionPoint.h"
#include "geometry/NotchElement.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

enum : int { RectangularSection = 1, OrdinaryConnector = 1 };
// The straight-length dimensions the tapers declare for their two ends.
constexpr int TaperStraightEnd1 = 5;
constexpr int TaperStraightEnd2 = 6;
// A face whose area is below this share of its longest edge squared has collapsed.
constexpr double CollapsedFaceShare = 1e-9;

} // namespace

void RectangularItem::declareOneSeam()
{
    declareSeam(0, 0, "");
}

// Both ends take parameters 0 and 1, so this suits only fittings with two equal openings.
void RectangularItem::declareTwoConnectorsAndSeam()
{
    declareConnector(0, 1, RectangularSection, -1, "", OrdinaryConnector);
    declareConnector(0, 1, RectangularSection, -1, "", OrdinaryConnector);
    declareSeam(0, 1, "");
}

void RectangularItem::declareTaperConnectors()
{
    declareConnector(0, 1, RectangularSection, TaperStraightEnd1, "", OrdinaryConnector);
    declareConnector(2, 3, RectangularSection, TaperStraightEnd2, "", OrdinaryConnector);
    declareSeam(0, 1, "");
}

int RectangularItem::addTaperConnectionPoint(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, costMeasure(), 0), -1);
    return 1;
}

const int32_t RectangularItem::NoYesChoices[3] = {65, 66, -1};

// A class that gains a dimension later passes the next free index as first: ItemClass1353 adds
// EndFlange at 7 after its original 0 to 6.
void RectangularItem::addDimensions(std::initializer_list<DimensionDefault> list, int first)
{
    int n = first;
    for (const DimensionDefault& d : list)
        addParameter(InDatabaseUnits(new Parameter(n++, d.value, d.label, d.unitKind)));
}

// The corners must go round the face in order; a rectangle taken crosswise has parallel
// "diagonals" and is dropped as collapsed.
void RectangularItem::addSolidQuad(Pattern3d& model, const Point3D& p0, const Point3D& p1, const Point3D& p2,
                                   const Point3D& p3, int edgeMask)
{
    // Twice the area of a plane quad is the length of the cross product of its diagonals.
    const Point3D d1 = p2.minus(p0), d2 = p3.minus(p1);
    const double cx = d1.y * d2.z - d1.z * d2.y, cy = d1.z * d2.x - d1.x * d2.z, cz = d1.x * d2.y - d1.y * d2.x;
    double longest = 0;
    const Point3D* corners[4] = {&p0, &p1, &p2, &p3};
    for (int i = 0; i < 4; ++i)
        longest = std::fmax(longest, corners[(i + 1) % 4]->minus(*corners[i]).length());
    // Comparing with the longest edge squared makes the test independent of scale. A 600 by 0.2
    // face gives 240 against 0.00036 and stays; four equal points give 0 against 0 and are
    // dropped.
    if (std::sqrt(cx * cx + cy * cy + cz * cz) <= CollapsedFaceShare * longest * longest)
        return;
    model.addQuadFace(p0, p1, p2, p3, edgeMask, -1, 0, 0);
}

// Corner i of one ring must belong to corner i of the other; the remainder joins the last corner
// to the first. Coinciding rings, as with a rim of 0, add nothing.
void RectangularItem::addBandFaces(Pattern3d& model, const Point3D (&a)[4], const Point3D (&b)[4], int edgeMask)
{
    for (int i = 0; i < 4; ++i)
        addSolidQuad(model, a[i], a[(i + 1) % 4], b[(i + 1) % 4], b[i], edgeMask);
}

void RectangularItem::drawCheekEnd2(double width2)
{
    drawConnectorEdge(width2, 270, 2, 0, 0, 1, 1, 0.0, 1, 1);
}

void RectangularItem::closeCheek(double width1, bool mirrored)
{
    // The caller has opened the part and island; both are closed here, so the cheek's other edges
    // must already be drawn.
    drawConnectorEdge(width1, 90, 1, 0, 0, 1, 1, 0.0, 1, 1);
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

void RectangularItem::drawWrapperStrip(double depth, const std::vector<double>& segments, const NotchElement& notch,
                                       int notchMode, std::initializer_list<int32_t> sides)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addInt3(1);
    passer.addInt3(1);
    // The notch is passed by address, so it has to live until drawStripPart returns.
    passer.addObject(&notch);
    passer.addInt5(notchMode);
    for (int32_t side : sides)
        passer.addInt4(side);
    drawStripPart(depth, segments, &passer, 0, -1, 2, 0);
}

// Only the size has a fallback; value is passed on unchanged either way.
NotchElement RectangularItem::givenOrPathNotch(double size, double value)
{
    return NotchElement(isGiven(size) ? size : -1, value, 1, 1);
}
