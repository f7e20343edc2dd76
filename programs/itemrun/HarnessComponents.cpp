/*
 * Drives one of five rectangular components, picked by option 0, as a complete fitting. Developing
 * the flat pattern and filling the model each switch on that option and build the component afresh
 * from the current parameters, so nothing is carried from one call to the next. A component keeps
 * its pieces to itself until copyPiecesToOwner hands them to this item, so that call comes last,
 * after openings and panels are placed. The wrap, plate and shoe learn their connectors, seams and
 * notches from a Passer, where an entry counts by its position.
 */
#include "programs/itemrun/HarnessComponents.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/Island.h"
#include "items/components/AngledRectangularStub.h"
#include "items/components/OvalCapPlate.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/components/RectangularPlate.h"
#include "items/components/RectangularShoeTap.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <memory>

namespace {

// Parameter numbers; checkDimensions returns the same numbers to name the size that fails.
enum : int { Width, Depth, Length, Extra, Angle };
enum : int { Component, Variant, StartWall, OpenWrap, SheetWidth, CutByLength, WholeLength };
enum : int { WrapShape, PlateShape, ShoeShape, StubShape, OvalCapShape, ShapeCount };
constexpr int CornerSeam = 1, JointSeam = 2;
// The openings and holes are sized in millimetres: in inches they keep their proportion (25 to the inch).
constexpr double MillimetresPerUnit = 25;
constexpr double OpeningWidth = 100, OpeningHeight = 60, OpeningAlong = 200;

} // namespace

HarnessComponents::HarnessComponents(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(new Parameter(Width, 600));
    addParameter(new Parameter(Depth, 400));
    addParameter(new Parameter(Length, 1000));
    addParameter(new Parameter(Extra, 0));
    addParameter(new Parameter(Angle, 90));
    // ShapeCount must stay last in its enum, because the option's upper bound is taken from it.
    addOption(new RangeOption(Component, WrapShape, 0, ShapeCount - 1));
    addOption(new RangeOption(Variant, 0, 0, 4));
    addOption(new RangeOption(StartWall, 0, 0, 3));
    addOption(new RangeOption(OpenWrap, 0, 0, 1));
    addOption(new RangeOption(SheetWidth, 0, 0, 100000));
    addOption(new RangeOption(CutByLength, 0, 0, 1));
    addOption(new RangeOption(WholeLength, 0, 0, 1));
    // Angle is left out of the conversion, because the stub reads it in degrees: it starts at 90
    // in either unit system.
    if (GetDatabase().setup().unitSystem != 0)
        for (int n : {Width, Depth, Length, Extra})
            parameter(n)->convertDefaultToInches();
    this->patternNumber = patternNumber;
}

int HarnessComponents::checkDimensions(int)
{
    for (int n : {Width, Depth, Length})
        if (parameterValue(n) <= 0)
            return n;
    if (parameterValue(Extra) < 0)
        return Extra;
    // E is the stub's angle, else a step or a flange.
    const double e = parameterValue(Angle);
    // Only the stub needs an angle above 0 and up to 90. For the other shapes 0 passes, and so
    // does 120, which the stub refuses.
    if (int(optionValue(Component)) == StubShape ? e <= 0 || e > 90 : e < 0)
        return Angle;
    return DimensionsValid;
}

void HarnessComponents::declareConnectors()
{
    declareConnector(Width, Depth, 1, 0, "End A", 1);
    declareConnector(Width, Depth, 1, 0, "End B", 1);
    declareSeam(2, CornerSeam, "Corner");
    declareSeam(2, JointSeam, "Joint");
}

int HarnessComponents::classFlagA()
{
    return int(optionValue(CutByLength));
}

void HarnessComponents::developFlatPattern()
{
    resetParts(1);
    switch (int(optionValue(Component))) {
    case WrapShape:
        developWrap();
        break;
    case PlateShape:
        developPlate();
        break;
    case ShoeShape:
        developShoe();
        break;
    case StubShape:
        developStub();
        break;
    // The option's range ends at the oval cap, so default stands for that one shape.
    default:
        developOvalCap();
        break;
    }
}

void HarnessComponents::developWrap()
{
    // The zeros hold places. The joint seam is the fourth entry of the second list, so dropping a
    // zero before it would move it to another role.
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt1(0);
    passer.addInt2(CornerSeam);
    passer.addInt2(0);
    passer.addInt2(0);
    passer.addInt2(JointSeam);
    passer.addObject(&cornerNotch);
    RectangularDuctWrap wrap(this, parameterValue(Width), parameterValue(Depth), parameterValue(Length), &passer,
                             int(optionValue(Variant)), int(optionValue(StartWall)));
    // These are fields, not constructor arguments, so they have to be set before
    // developFlatPattern runs.
    wrap.open = int(optionValue(OpenWrap));
    wrap.wholeLength = int(optionValue(WholeLength));
    // A sheet width of 0 leaves the wrap's own sheet width and split flag as constructed.
    if (optionValue(SheetWidth) > 0) {
        wrap.sheetWidth = optionValue(SheetWidth);
        wrap.splitAcrossWidth = 1;
    }
    wrap.developFlatPattern();
    // An opening on each wall; with the run cut across its girth the wall's piece may be cut too.
    const double u = unitScale() / MillimetresPerUnit;
    // An open or split wrap gets no openings. The others get theirs after developing and before
    // the pieces are handed over.
    if (!wrap.splitAcrossWidth && int(optionValue(OpenWrap)) == 0)
        for (int wall = 0; wall < 4; ++wall) {
            // The opening lies in the middle of its wall: on a wall 600 wide its position across
            // is 300. With a unit scale of 25, u is 1 and the opening is 100 by 60; with a unit
            // scale of 1, u is 0.04 and it is 4 by 2.4.
            RectanglePanel panel(&wrap, OpeningWidth * u, OpeningHeight * u, 0, 0, OpeningAlong * u,
                                 wrap.wallWidth(wall) / 2, wall);
            panel.placeOnWrapSide(wrap, 0);
        }
    wrap.copyPiecesToOwner();
}

void HarnessComponents::developPlate()
{
    const int variant = int(optionValue(Variant));
    Passer passer;
    // The plain plate passes connector 0 and the cross-shaped ones end 1. Variants 3 and 4 are
    // within the option's range and give the same plate as variant 1.
    passer.addInt1(variant == 0 ? 0 : 1);
    passer.addInt2(CornerSeam);
    passer.addObject(&cornerNotch);
    RectangularPlate plate(this, parameterValue(Width), parameterValue(Depth), &passer, parameterValue(Extra),
                           variant == 2, variant == 0, nullptr);
    const double u = unitScale() / MillimetresPerUnit;
    // The grid has to be set before developFlatPattern, which draws the plate.
    if (variant == 0)
        plate.setHoleGrid(2, 3, 50 * u, 50 * u, 100 * u, 80 * u, 12 * u);
    plate.developFlatPattern();
    plate.copyPiecesToOwner();
}

void HarnessComponents::developShoe()
{
    const int variant = int(optionValue(Variant));
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(CornerSeam);
    // The notch is added twice because the shoe's passer carries two notch entries.
    passer.addObject(&cornerNotch);
    passer.addObject(&cornerNotch);
    RectangularShoeTap tap(this, parameterValue(Width), parameterValue(Depth), parameterValue(Length),
                           parameterValue(Angle), 0, variant != 1, variant == 2, &passer, 0);
    tap.developFlatPattern();
    tap.copyPiecesToOwner();
}

void HarnessComponents::developStub()
{
    AngledRectangularStub stub(this, parameterValue(Width), parameterValue(Depth), parameterValue(Length),
                               parameterValue(Angle), 0, 0, 0);
    // Only variant 1 reads D, as the flange width; any other variant gives the plain surface.
    if (int(optionValue(Variant)) == 1)
        stub.developFlanged(parameterValue(Extra));
    else
        stub.developFlatPattern();
    stub.copyPiecesToOwner();
}

void HarnessComponents::developOvalCap()
{
    OvalCapPlate cap(this, parameterValue(Width), parameterValue(Depth), parameterValue(Extra), parameterValue(Angle));
    // The blank comes first, then the panel is added to it, then the result is handed over.
    cap.drawBlank(1);
    const double u = unitScale() / MillimetresPerUnit;
    RectanglePanel panel(&cap, OpeningWidth * u, OpeningHeight * u, 0, 0, 0, 0, -1);
    cap.addPanel(panel);
    cap.copyPiecesToOwner();
}

void HarnessComponents::fillModel(Pattern3d* model)
{
    // The pointer is only tested here: the components are not given it and receive this item as
    // their owner instead.
    if (!model)
        return;
    const double w = parameterValue(Width), d = parameterValue(Depth), l = parameterValue(Length);
    const Point3D origin(0, 0, 0);
    switch (int(optionValue(Component))) {
    case WrapShape: {
        RectangularDuctWrap wrap(this, w, d, l, nullptr, int(optionValue(Variant)), int(optionValue(StartWall)));
        wrap.buildModel(origin);
        break;
    }
    case ShoeShape: {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(CornerSeam);
        // The one-piece flag is passed as 0, so variants 0 and 2 have the same model.
        RectangularShoeTap tap(this, w, d, l, parameterValue(Angle), 0, int(optionValue(Variant)) != 1, 0, &passer, 0);
        tap.buildModel(origin, 0, 1, 2);
        break;
    }
    case StubShape: {
        AngledRectangularStub stub(this, w, d, l, parameterValue(Angle), 0, 0, 0);
        stub.buildModel(origin, 0, 1, 2);
        break;
    }
    // The plate and the oval cap add nothing to the model.
    default:
        break;
    }
}
