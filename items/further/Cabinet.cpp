/*
 * Turns the cabinet's parameters and options into derived panel sizes and uses them twice, for the
 * flat rectangles and for the blocks of the model. Both outputs start with readDimensions, which
 * refreshes the shared working fields, so neither depends on the other having run first.
 */
#include "items/further/Cabinet.h"

#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

namespace {

const int32_t CabinetDoorChoices[] = {38, 237, 4464, -1};
constexpr int CabinetMostDivisions = 10;

} // namespace

Cabinet::Cabinet(int32_t patternNumber)
{
    // Pattern number 0 gives a bare item, without parameters or options.
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width, 1000, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Height, 500, 197, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth, 500, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(KickHeight, 50, 4459, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(SpareSize, 50, 4460, UnitKindLength)));
    addOption(new IntegerOption(Columns, 1, 1, CabinetMostDivisions, 2592));
    addOption(new IntegerOption(Rows, 1, 1, CabinetMostDivisions, 2593));
    addOption(new RangeOption(ShelfSetback, 0, 0, 2147483647.0, 4461));
    addOption(new RangeOption(KickSetback, 0, 0, 2147483647.0, 4462));
    addOption(new ChoiceOption(Doors, 0, 4463, CabinetDoorChoices));
    this->patternNumber = patternNumber;
}

void Cabinet::upgradeParameters()
{
    modelHintA = 1;
}

void Cabinet::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    H = parameterValue(Height);
    D = parameterValue(Depth);
    K = parameterValue(KickHeight);
    spare = parameterValue(SpareSize);
    columns = int(optionValue(Columns));
    rows = int(optionValue(Rows));
    shelfSetback = optionValue(ShelfSetback);
    kickSetback = optionValue(KickSetback);
    t = materialThickness();
    // Two side thicknesses come off the width, and the columns share what the dividers leave. With
    // W 1000, t 1 and 3 columns, Wi is 998 and cw is (998 - 2) / 3 = 332.
    Wi = W - 2 * t;
    Hi = H - 2 * t - K;
    // Outside the option's range (a damaged file) a count of 0 would divide by nothing.
    cw = columns > 0 ? (Wi - t * (columns - 1)) / columns : Wi;
    rh = rows > 0 ? (Hi - t * (rows - 1)) / rows : Hi;
    doors = int(optionValue(Doors));
}

void Cabinet::listPanels()
{
    readDimensions();
    resetParts(1);
    // A count of zero or less makes no panel, so one column gives no divider and one row no shelf
    // without a separate test.
    auto panels = [this](const char* title, int count, double along, double across) {
        for (int i = 0; i < count; ++i) {
            setTitleText(title);
            drawRectanglePart(along, across);
        }
    };
    panels("Top/Bottom", 2, D, Wi);
    panels("Side", 2, D, H);
    panels("Door", doors, H, doors == 1 ? W : W / 2);
    panels("Vertical Divider", columns - 1, D, Hi);
    panels("Shelf", columns * (rows - 1), D - shelfSetback, cw);
    panels("Kick Plate", K > 0 ? 2 : 0, Wi, K);
}

void Cabinet::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double h = t / 2, S = shelfSetback, B = kickSetback;
    // The origin is the middle of the outer box. The kick zone takes K off the bottom, so the
    // carcass is centred at K / 2, and the top's upper face comes to K / 2 + Hi / 2 + t = H / 2.
    model->addBlock(Point3D(0, K / 2 + Hi / 2 + h, 0), Wi, t, D, 0);
    model->addBlock(Point3D(0, K / 2 - Hi / 2 - h, 0), Wi, t, D, 0);
    model->addBlock(Point3D(-(W / 2 - h), 0, 0), t, H, D, 0);
    model->addBlock(Point3D(W / 2 - h, 0, 0), t, H, D, 0);
    // Left of divider i lie i columns and i - 1 dividers; h then moves from its left face to its
    // centre.
    for (int i = 1; i < columns; ++i)
        model->addBlock(Point3D(-Wi / 2 + i * cw + (i - 1) * t + h, K / 2, 0), t, Hi, D, 0);
    // The setback S shortens a shelf at the front only: moving its centre back by S / 2 keeps the
    // rear edge at -D / 2.
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r < rows; ++r)
            model->addBlock(Point3D(-Wi / 2 + cw / 2 + (c - 1) * (cw + t), K / 2 - Hi / 2 + r * rh + (r - 1) * t + h,
                                    -S / 2),
                            cw, t, D - S, 0);
    // The doors stand open on their hinges at the front edges; they cover the carcass above the kick zone.
    const Point3D leftHinge(-W / 2, K / 2, D / 2), rightHinge(W / 2, K / 2, D / 2);
    if (doors == 1) {
        model->addBlock(Point3D(0, K / 2, D / 2 + h), W, H - K, t, -90, &leftHinge);
    } else if (doors >= 2) {
        model->addBlock(Point3D(-W / 4, K / 2, D / 2 + h), W / 2, H - K, t, -90, &leftHinge);
        model->addBlock(Point3D(W / 4, K / 2, D / 2 + h), W / 2, H - K, t, 90, &rightHinge);
    }
    if (K > 0) {
        model->addBlock(Point3D(0, -H / 2 + K / 2, D / 2 - B - h), Wi, K, t, 0);
        model->addBlock(Point3D(0, -H / 2 + K / 2, -D / 2 + h), Wi, K, t, 0);
    }
}
