/*
 * Drives a rectangular radius offset as a complete fitting. Checking, developing and filling the
 * model each build a new component through makeOffset and free it on return, so a changed
 * parameter takes effect at the next call.
 */
#include "programs/itemrun/HarnessOffset.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <memory>

namespace {

enum : int {
    OffW1,
    OffD1,
    OffW2,
    OffD2,
    OffLength,
    OffCollar1,
    OffCollar2,
    OffWidth,
    OffDepth,
    OffRadiusA,
    OffRadiusB
};
constexpr int EqualRadiusOption = 0;

} // namespace

HarnessOffset::HarnessOffset(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // Listed in the order of the enum, since the position is the parameter number. The two radii
    // start at -1, which means not given.
    const double defaults[] = {400, 300, 400, 300, 1000, 100, 100, 200, 0, -1, -1};
    for (int n = 0; n < int(std::size(defaults)); ++n)
        addParameter(new Parameter(n, defaults[n]));
    addOption(new RangeOption(EqualRadiusOption, 0, 0, 1));
    // Stops before the radii, so their -1 is not converted as if it were a length.
    if (GetDatabase().setup().unitSystem != 0)
        for (int n = OffW1; n <= OffDepth; ++n)
            parameter(n)->convertDefaultToInches();
    this->patternNumber = patternNumber;
}

RectangularRadiusOffset* HarnessOffset::makeOffset()
{
    // The collar lines of sloped cheeks and the strips' joints take notches of their own.
    NotchElement collarNotch(5, 90, 1, 1), stripNotch(-1, 30, 1, 1);
    Passer passer;
    // The ends 1 and 2 and seam 1 match the order and number in declareConnectors, and have to
    // change together with it.
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addObject(&collarNotch);
    passer.addObject(&stripNotch);
    auto p = [&](int n) { return parameterValue(n); };
    return new RectangularRadiusOffset(this, p(OffW1), p(OffD1), p(OffW2), p(OffD2), p(OffLength), p(OffCollar1),
                                       p(OffCollar2), p(OffWidth), p(OffDepth), p(OffRadiusA), p(OffRadiusB), &passer,
                                       int(optionValue(EqualRadiusOption)));
}

int HarnessOffset::checkDimensions(int)
{
    // Built before the sizes are tested, so the constructor also runs on sizes that are then
    // refused.
    std::unique_ptr<RectangularRadiusOffset> offset(makeOffset());
    // The smallest size is one unit scale: at a scale of 25, 24 is refused and 25 passes. The
    // other parameters are judged only through the component, whose refusal names no single
    // parameter.
    for (int n : {OffW1, OffD1, OffW2, OffD2, OffLength})
        if (parameterValue(n) < unitScale())
            return n;
    if (!offset->isValid() || offset->overlap)
        return DimensionsRefused;
    return DimensionsValid;
}

void HarnessOffset::declareConnectors()
{
    declareConnector(OffW1, OffD1, 1, OffCollar1, "", 1);
    declareConnector(OffW2, OffD2, 1, OffCollar2, "", 1);
    declareSeam(0, 1, "");
}

void HarnessOffset::developFlatPattern()
{
    resetParts(1);
    std::unique_ptr<RectangularRadiusOffset> offset(makeOffset());
    offset->develop();
    offset->copyPiecesToOwner();
}

void HarnessOffset::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    std::unique_ptr<RectangularRadiusOffset> offset(makeOffset());
    offset->buildModel(Point3D(0, 0, 0), 0, 1, 2, model);
}
