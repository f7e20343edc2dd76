/*
 * Develops and models a straight duct whose section has six corners: a base, a vertical side at
 * each end of it, two slopes and a top. readDimensions turns the parameters into the section's
 * sizes, and length, developFlatPattern and fillModel call it before using them. wrappedSides
 * lists the sides in order around the section, and developFlatPattern makes them into one strip or
 * one strip each. The ONorm methods read the parameters directly and do not depend on those stored
 * sizes.
 */
#include "items/nonduct/ItemClass1278.h"

#include "foundation/Trig.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <iterator>

namespace {

constexpr int32_t TrapezoidOnormForm = 15;
constexpr int32_t TrapezoidChoices[] = {66, 65, -1};
constexpr int32_t TrapezoidOnormLabels[] = {2225, 2226, 2237, 2238, 2228, 2239, 2227};
// The wrapped strip's end connectors and seam.
constexpr int TrapezoidFirstEnd = 1;
constexpr int TrapezoidSecondEnd = 2;
constexpr int TrapezoidSeam = 1;

} // namespace

ItemClass1278::ItemClass1278(int32_t patternNumber)
{
    // Number 0 adds neither dimensions nor the strip option.
    if (patternNumber == 0)
        return;
    addDimensions({{-1, 600}, {-1, 500}, {-1, 400}, {-1, 50}, {-1, 50}, {-1, 100}, {-1, 600}});
    addOption(new ChoiceOption(StripPerSide, 0, 1055, TrapezoidChoices));
    this->patternNumber = patternNumber;
}

int ItemClass1278::takeDimensionRecord(const DimensionRecord& record)
{
    // Fields 1 to 6 fill parameters 0 to 5, while the length comes from field 12.
    for (int i = 1; i <= 6; ++i)
        takeRecordDimension(i, i - 1, record);
    takeRecordDimension(12, DuctLength, record);
    ensureCalculated();
    return 1;
}

int ItemClass1278::applyOnormLabels()
{
    if (patternNumber != OnormPattern)
        return 0;
    // onormCode is set only for this pattern, and onormDerivedValue passes it on.
    onormCode = TrapezoidOnormForm;
    for (int n = 0; n < int(std::size(TrapezoidOnormLabels)); ++n)
        setParameterLabel(n, TrapezoidOnormLabels[n]);
    return 0;
}

double ItemClass1278::onormDimensionValue(int code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6:
        return parameterValue(code - 1);
    case 9:
        return parameterValue(DuctLength);
    default:
        return 0;
    }
}

// Adds both slopes, top and base and multiplies by the length. The slopes are taken over the full
// height b; codes 4 and 5 do not enter. For a = 600, b = 500, c = 400, d = 100, e = 600 each slope
// is about 509.9 and the product about 1211882, which then goes through onormMinimumArea.
double ItemClass1278::onormDerivedValue()
{
    const double a = onormDimensionValue(1), b = onormDimensionValue(2), c = onormDimensionValue(3);
    const double d = onormDimensionValue(6), e = onormDimensionValue(9);
    return onormMinimumArea((Length3(d, b, 0) + Length3(a - c - d, b, 0) + c + a) * e, onormCode);
}

void ItemClass1278::readDimensions()
{
    ensureCalculated();
    A = parameterValue(BaseWidth);
    B = parameterValue(Height);
    C = parameterValue(TopWidth);
    Dv = parameterValue(RightSide);
    Ev = parameterValue(LeftSide);
    G = parameterValue(TopOffset);
    L = parameterValue(DuctLength);
    // G sets the top in from the left end of the base, and x1 is what remains on the right. With A
    // = 600, C = 400 and G = 100, x1 is 100; with B = 500 and Dv = 50, y1 is 450 and the right
    // slope s1 about 461.
    x1 = A - C - G;
    y1 = B - Dv;
    y2 = B - Ev;
    s1 = Length3(y1, x1, 0);
    s2 = Length3(y2, G, 0);
}

// Answers the first parameter outside its limits. Base, height and length have unitScale() as
// lower limit, while top and vertical sides may be 0, which wrappedSides allows for.
int ItemClass1278::checkDimensions(int)
{
    for (int n : {int(BaseWidth), int(Height)})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {int(TopWidth), int(RightSide), int(LeftSide)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    if (!parameterInRange(DuctLength, unitScale(), NoUpperLimit()))
        return DuctLength;
    return DimensionsValid;
}

double ItemClass1278::length()
{
    readDimensions();
    return L;
}

void ItemClass1278::declareConnectors()
{
    // Both ends have the same section, so they are declared alike. The strips refer to them as 1
    // and 2 and to the seam as 1.
    declareConnector(0, 1, 1, -1, "", 1);
    declareConnector(0, 1, 1, -1, "", 1);
    declareSeam(0, 1, "");
}

// Starts at the left end of the base, goes up and over the top and returns along the base, so the
// strip's ends meet where fillModel marks the seam. Sides of 0 are left out; with Dv and Ev both 0
// four sides remain. readDimensions must have run.
std::vector<double> ItemClass1278::wrappedSides() const
{
    std::vector<double> sides;
    for (double side : {Ev, s2, C, s1, Dv, A})
        if (side != 0)
            sides.push_back(side);
    return sides;
}

void ItemClass1278::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // Builds a new Passer on each call, so every strip carries its own connector and seam numbers.
    auto strip = [&](const std::vector<double>& sides) {
        Passer passer;
        passer.addInt1(TrapezoidFirstEnd);
        passer.addInt1(TrapezoidSecondEnd);
        passer.addInt2(TrapezoidSeam);
        passer.addInt3(0);
        passer.addInt3(1);
        drawStripPart(L, sides, &passer, 0, -1, 2, 0);
    };
    const std::vector<double> sides = wrappedSides();
    if (optionValue(StripPerSide) == 0) {
        strip(sides);
        return;
    }
    // The braces make a list holding this one side, not a list of that size.
    for (double side : sides)
        strip({side});
}

// ------------------------------------------------------------------------------------------------
// Model: the section in the plane x = 0, y up, the base along -z; the far end L along +x

void ItemClass1278::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // The corners go round the section from the right end of the base. The third one lies x1 in
    // from it, the fourth a further C along the top, which leaves G to the left end.
    const Point3D near[6] = {Point3D(0, 0, 0),        Point3D(0, Dv, 0),   Point3D(0, B, -x1),
                             Point3D(0, B, -x1 - C), Point3D(0, Ev, -A), Point3D(0, 0, -A)};
    Point3D far[6];
    for (int k = 0; k < 6; ++k)
        far[k] = near[k].plusX(L);
    for (int k = 0; k < 6; ++k) {
        // The remainder joins corner 5 back to corner 0, which forms the base. The two ends of the
        // duct stay open.
        const int next = (k + 1) % 6;
        addSolidQuad(*model, near[k], near[next], far[next], far[k], 15);
    }
    const int views = AllViews;
    model->annotateDimension(BaseWidth, midpoint(near[5], near[0]), views, 0, 0);
    model->annotateDimension(Height, Point3D(0, B / 2, -x1), views, 0, 0);
    model->annotateDimension(TopWidth, midpoint(near[2], near[3]), views, 0, 0);
    model->annotateDimension(RightSide, midpoint(near[0], near[1]), views, 0, 0);
    model->annotateDimension(LeftSide, midpoint(near[4], near[5]), views, 0, 0);
    // Placed halfway along the offset, between the left end of the base and the start of the top.
    model->annotateDimension(TopOffset, Point3D(0, B, -A + G / 2), views, 0, 0);
    model->annotateDimension(DuctLength, midpoint(near[0], far[0]), views, 0, 0);
    const Point3D centre(0, B / 2, -A / 2);
    model->annotateConnector(centre, views, 0, 0, 0);
    model->annotateConnector(centre.plusX(L), views, 0, 0, 0);
    model->annotateSeam(midpoint(near[5], far[5]), views, 0, 0);
}
