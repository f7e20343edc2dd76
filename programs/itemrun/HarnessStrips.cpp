/*
 * Builds one of five flat test parts from five parameters, option 0 choosing which. The
 * constructor adds the parameters and the option under the numbers by which the other methods read
 * them back. checkDimensions turns down sizes that are out of range, and developFlatPattern clears
 * the parts, reads the values and hands them to one shared drawing routine, or to drawPlate for
 * the holed plate.
 */
#include "programs/itemrun/HarnessStrips.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "items/model/Passer.h"

namespace {

enum : int { Height, First, Second, Radius, Sweep };
enum : int { ThroatWrapperShape, ConeShape, ArcStripShape, PanelWrapShape, PlateShape, ShapeCount };
// The gap a throat wrapper leaves at its corner, in heights.
constexpr double GapPerHeight = 0.05;

} // namespace

HarnessStrips::HarnessStrips(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(new Parameter(Height, 120));
    addParameter(new Parameter(First, 200));
    addParameter(new Parameter(Second, 300));
    addParameter(new Parameter(Radius, 0));
    addParameter(new Parameter(Sweep, 90));
    addOption(new RangeOption(0, ThroatWrapperShape, 0, ShapeCount - 1));
    // Only the four lengths are converted. Sweep is an angle and keeps its 90 in either unit
    // system.
    if (GetDatabase().setup().unitSystem != 0)
        for (int n : {Height, First, Second, Radius})
            parameter(n)->convertDefaultToInches();
    this->patternNumber = patternNumber;
}

// Answers with the number of the first parameter out of range, so the order of the tests decides
// which one is named: with First at 0 and Sweep at 200 the answer is First.
int HarnessStrips::checkDimensions(int)
{
    for (int n : {Height, First, Second})
        if (parameterValue(n) <= 0)
            return n;
    if (parameterValue(Radius) < 0)
        return Radius;
    if (parameterValue(Sweep) <= 0 || parameterValue(Sweep) >= 180)
        return Sweep;
    return DimensionsValid;
}

void HarnessStrips::declareConnectors()
{
    declareConnector(First, Height, 1, 0, "Left", 1);
    declareConnector(Second, Height, 1, 0, "Right", 1);
    declareSeam(2, 1, "Seam");
}

void HarnessStrips::drawPlate(double height, double width)
{
    setTitleText("Plate");
    beginPart();
    setPartAngle(0);
    drawRoundedRectangle(height, width, 1, 10, 0, 0, 0, 0);
    // A row of holes along the top, 20 in, at a spacing of a fifth of the width; a slot and a circle.
    setPenPosition(20, -20);
    // The pitch is a fifth of the run between the 20 margins: a 400 wide plate has a run of 360
    // and a pitch of 72.
    placeHolesAlongLine(width - 40, 0, 8, (width - 40) / 5, 0, 0, 0);
    setPenPosition(width / 3, -height / 2);
    drawSlotHole(width / 6, height / 6, -1, 0, 0, 0);
    setPenPosition(2 * width / 3, -height / 2);
    drawCircleHole(height / 8, 0, 0, 0);
    finishPart(0, 0);
}

void HarnessStrips::developFlatPattern()
{
    resetParts(1);
    double a = parameterValue(Height), b = parameterValue(First), c = parameterValue(Second);
    double r = parameterValue(Radius), sweep = parameterValue(Sweep);
    switch (int(optionValue(0))) {
    case ThroatWrapperShape: {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        passer.addObject(&cornerNotch);
        setTitleText("Throat");
        // The default height of 120 gives a corner gap of 0.05 * 120 = 6.
        ThroatWrapper(r, sweep, 0, b, c, a, &passer, GapPerHeight * a, -1);
        break;
    }
    case ConeShape:
        setTitleText("Cone");
        drawConeSegmentPart(c, a, 0, sweep, 1, 2, 0, 1, 0);
        break;
    case ArcStripShape:
        setTitleText("Arc strip");
        drawArcStripPart(c, a, sweep, 1, 1, 1, 2, 0);
        break;
    case PanelWrapShape: {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt1(0);
        passer.addInt2(1);
        passer.addObject(&cornerNotch);
        setTitleText("Wrap");
        drawPanelWrapPart(a, {b, c, b}, &passer, 1, 0, 0);
        break;
    }
    // Shape 4 lands here. The plate is Second high and twice First wide, 300 by 400 with the
    // defaults, and Height plays no part in it.
    default:
        drawPlate(c, 2 * b);
        break;
    }
}
