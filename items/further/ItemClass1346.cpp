/*
 * Turns a gable cap's dimensions into a flat pattern and a 3D model. readDimensions resolves the
 * values not given, derives the roof's G and h and rebuilds the openings list; the check, the
 * pattern and the model each call it themselves, so none needs another to have run. Opening 0 lies
 * on the +x slope of the model and beyond the ridge on the strip, opening 1 on the opposite side.
 */
#include "items/further/ItemClass1346.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A special choice is stored as this number plus its position in the parameter's list, so a radius
// of 1000001 selects the second entry.
constexpr double GableNotGiven = 1000000.0;
const int32_t GableRidgeSizeSpecial[] = {142, -1};
const int32_t GableRadiusSpecial[] = {34, 385, -1};
const int32_t GablePlaceSpecial[] = {837, -1};

} // namespace

ItemClass1346::ItemClass1346(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The order of these calls fixes the indices behind the header's enums: 0 to 3 for the body,
    // then six per opening from 4 and from 10.
    addDimensions({{50, 600}, {1, 400}, {3, 90, UnitKindPlain}, {1047, 50}});
    for (int k = 0; k < Openings; ++k)
        addDimensions({{1386, 200}, {3856, 200}, {198, 100}, {212, GableNotGiven}, {213, GableNotGiven}, {1380, 0}},
                      openingIndex(k, 0));
    this->patternNumber = patternNumber;
}

ItemClass1346::~ItemClass1346()
{
    openings.deleteAllObjects();
}

void ItemClass1346::upgradeParameters()
{
    for (int k = 0; k < Openings; ++k) {
        hideParameter(openingIndex(k, Hidden));
        for (int role : {FromRidge, AlongRidge})
            if (Parameter* p = parameter(openingIndex(k, role)))
                p->setSpecialValues(GablePlaceSpecial);
        if (Parameter* p = parameter(openingIndex(k, RidgeSize)))
            p->setSpecialValues(GableRidgeSizeSpecial);
        if (Parameter* p = parameter(openingIndex(k, CornerRadius)))
            p->setSpecialValues(GableRadiusSpecial);
    }
}

void ItemClass1346::declareConnectors()
{
    declareConnector(Width, Depth, 1, 0, "", 1);
    declareSeam(0, 1, "");
}

void ItemClass1346::readDimensions()
{
    // The list holds raw pointers from new, so each read deletes the old openings first; pointers
    // kept from an earlier read are then invalid.
    openings.deleteAllObjects();
    ensureCalculated();
    W = parameterValue(Width);
    Dp = parameterValue(Depth);
    A = parameterValue(Angle);
    e = parameterValue(WallHeight);
    // Half the gable is a right triangle with W/2 opposite A/2: W = 600 and A = 90 give G = 300
    // and h of about 424.3. The guard avoids dividing by zero at A = 0, since this also runs
    // without the check.
    G = A > 0 && A < 180 ? (W / 2) / tand(A / 2) : 0;
    h = A > 0 && A < 180 ? (W / 2) / sind(A / 2) : 0;
    for (int k = 0; k < Openings; ++k) {
        double a = parameterValue(openingIndex(k, SlopeSize)), b = parameterValue(openingIndex(k, RidgeSize));
        double c = parameterValue(openingIndex(k, CornerRadius)), f = parameterValue(openingIndex(k, FromRidge));
        double g = parameterValue(openingIndex(k, AlongRidge));
        // A missing b overrides whatever radius was entered, so it is handled before c is
        // resolved: a = 200 gives b = 200 and c = 100, a circle.
        if (b == GableNotGiven) {
            b = a;
            c = a / 2;
        }
        if (c == GableNotGiven)
            c = 0;
        else if (c == GableNotGiven + 1)
            c = std::min(a, b) / 2;
        // Corners rounder than half the smaller side would turn the opening into a larger circle.
        c = std::min(c, std::min(a, b) / 2);
        if (f == GableNotGiven)
            f = W / 4;
        if (g == GableNotGiven)
            g = Dp / 2;
        openings.insertAt(new RectanglePanel(this, a, b, c, 0, f, g, k));
    }
}

int ItemClass1346::checkDimensions(int)
{
    for (int n : {int(Width), int(Depth)})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(Angle, 1, 179))
        return Angle;
    // Opening 2's size and radius take the same check as opening 1's (its places follow below).
    for (int n = WallHeight; n <= openingIndex(1, CornerRadius); ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    // f is level but the width lies along the slope, so x is divided by s. With W = 600, A = 90
    // and f = 150 the centre is 212.1 down the slope, and a width of 200 allows 100 to 324.3.
    const double s = sind(A / 2);
    for (int k = 0; k < openings.count(); ++k) {
        const RectanglePanel* o = openings.at(k);
        if (o->y + o->height / 2 > Dp || o->y - o->height / 2 < 0)
            return openingIndex(k, AlongRidge);
        if (o->x / s < o->width / 2 || o->x / s > h - o->width / 2)
            return openingIndex(k, FromRidge);
    }
    return DimensionsValid;
}

void ItemClass1346::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // The cheek: the walls and the gable, marked at its three upper corners, on the connector below.
    beginPart();
    beginIsland(IslandOuter, 1);
    useSeam(1, 0, 1, 0);
    beginSeamPath(1, 0);
    // The outline closes because each slope covers h * sin(A/2) = W/2 sideways. At A = 90 the
    // headings are 90, 45, 315 and 270, and the connector edge of length W leads back to the
    // start.
    lineByPolar(e, 90);
    addMarkElement(0);
    lineByPolar(h, 90 - A / 2);
    addMarkElement(0);
    lineByPolar(h, A / 2 + 270);
    addMarkElement(0);
    lineByPolar(e, 270);
    finishPath();
    drawConnectorEdge(W, 180, 1, 0, 0, 1, 1, 0, 1, 1);
    finishIsland(1, 0);
    finishPart(1, 0);
    // The wrapper over wall, slope, slope and wall.
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(1);
    passer.addInt2(1);
    passer.addInt3(1);
    passer.addInt3(1);
    passer.addInt5(2);
    const std::vector<double> segments = {e, h, h, e};
    drawStripPart(Dp, segments, &passer, 0, -1, 2, 0);
    const double s = sind(A / 2);
    for (int k = 0; k < openings.count(); ++k) {
        RectanglePanel* o = openings.at(k);
        std::unique_ptr<Island> outline(o->drawPart());
        // The ridge lies e + h from the strip's start. With e = 50, W = 600, A = 90 and x = 150
        // the openings land at about 686.4 and 262.1.
        if (outline)
            addIslandCopy(outline.get(), e + h + (k == 0 ? 1 : -1) * o->x / s, o->y);
    }
}

void ItemClass1346::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D P0(W / 2, 0, Dp / 2), P1(W / 2, e, Dp / 2), P2(-W / 2, 0, Dp / 2), P3(-W / 2, e, Dp / 2),
        P4(0, e + G, Dp / 2);
    const Point3D Q0 = P0.minusZ(Dp), Q1 = P1.minusZ(Dp), Q2 = P2.minusZ(Dp), Q3 = P3.minusZ(Dp), Q4 = P4.minusZ(Dp);
    addSolidQuad(*model, P0, P1, P3, P2, 13);
    addSolidQuad(*model, Q0, Q1, Q3, Q2, 13);
    model->addTriangle(P1, P4, P3, 11, -1);
    model->addTriangle(Q1, Q4, Q3, 13, -1);
    addSolidQuad(*model, P0, P1, Q1, Q0, 15);
    addSolidQuad(*model, P2, P3, Q3, Q2, 15);
    addSolidQuad(*model, P1, P4, Q4, Q1, 15);
    addSolidQuad(*model, P3, P4, Q4, Q3, 15);
    for (int k = 0; k < openings.count(); ++k) {
        RectanglePanel* o = openings.at(k);
        const double side = k == 0 ? 1 : -1;
        // Moving x out from the ridge lowers the centre by x * G / (W/2), which keeps it on the
        // slope; o->y counts back from the front end at z = Dp/2.
        const Point3D centre = P4.plus(side * o->x, -o->x * G / (W / 2), -o->y);
        o->addSlabToModel(centre, k == 0 ? A / 2 + 270 : 90 - A / 2);
        if (k == 0) {
            const Point3D atRidge = P4.minusZ(o->y);
            model->addLine(atRidge, atRidge.plus(o->x, 0, 0), AllViews, StyleAnnotationLine);
            model->addLine(P4, atRidge, AllViews, StyleAnnotationLine);
            model->annotateDimension(openingIndex(0, FromRidge), atRidge.plus(o->x / 2, 0, 0), AllViews, 0, 0);
            model->annotateDimension(openingIndex(0, AlongRidge), P4.minusZ(o->y / 2), AllViews, 0, 0);
        }
    }
    model->annotateDimension(Width, midpoint(P2, P0), AllViews, 0, 0);
    model->annotateDimension(Depth, midpoint(P0, Q0), AllViews, 0, 0);
    model->annotateDimension(Angle, P4, AllViews, 0, 0);
    model->annotateDimension(WallHeight, midpoint(P0, P1), AllViews, 0, 0);
    model->annotateConnector(Point3D(0, 0, 0), AllViews, 0, 0, 0);
    model->annotateSeam(midpoint(P3, P4), AllViews, 0, 0);
}
