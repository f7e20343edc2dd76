/*
 * Converts branch lengths and positions between the two measuring conventions and supplies the
 * small rules that go with them: categories, group positions, default angles and size checks. Both
 * public conversions run through one helper that differs only in its direction flag. The thickness
 * adjustment moves the item to the centre-line convention, changes its sizes there and moves it
 * back, so its steps depend on their order.
 */
#include "items/branches/BranchConventions.h"

#include "foundation/Trig.h"
#include "items/model/BranchGeometry.h"
#include "items/model/Item.h"
#include "items/model/ItemValues.h"

int BranchCategory(int patternNumber)
{
    return patternNumber <= 2000 ? CategoryRound : CategoryRoundAlternative;
}

int BranchOutletEnd(Item& item)
{
    return item.classFlagB() ? 1 : 2;
}

int SevenParameterGroupStart(int g)
{
    // Groups 0 and 1 begin at 4 and 11, groups 2 and 3 at 21 and 28; the step from group 1 to 2 is
    // 10, not 7.
    return g < 2 ? 4 + 7 * g : 21 + 7 * (g - 2);
}

double BranchAngle(double angle)
{
    return angle == 0 ? 90 : angle;
}

double CentredPositionOnSurface(double L, double d, double angle)
{
    double footprint = 0, unused1 = 0, unused2 = 0, unused3 = 0;
    LengthsAtAngle(d, 0, BranchAngle(angle), footprint, unused1, unused2, unused3);
    // For a square branch of size 200 on a main of 1000 the footprint is 200, so the near side
    // starts at 400 and 400 remains behind it.
    return (L - footprint) / 2;
}

double CentredPositionOnCentreLine(double L, double R, double angle)
{
    double unused1 = 0, unused2 = 0, mainTan = 0, unused3 = 0;
    LengthsAtAngle(0, R, BranchAngle(angle), unused1, unused2, mainTan, unused3);
    return L / 2 - mainTan;
}

int CheckMainSizes(Item& item, bool withLength)
{
    const double u = item.unitScale();
    if (!item.parameterInRange(0, u, NoUpperLimit()))
        return 0;
    if (withLength && !item.parameterInRange(1, u, NoUpperLimit()))
        return 1;
    for (int p : {2, 3})
        if (!item.parameterInRange(p, 0, NoUpperLimit()))
            return p;
    return DimensionsValid;
}

namespace {
void ConvertBranchGroups(Item& item, const std::vector<BranchGroupPlaces>& groups, double R, BranchAngleRule rule,
                         bool toSurface)
{
    for (const BranchGroupPlaces& g : groups) {
        if (!item.isParameterActive(g.size))
            continue;
        // Length and position are converted together on local copies and then both written back.
        // The size is halved because the conversion takes half the branch along the main.
        double length = item.parameterValue(g.length);
        double position = item.parameterValue(g.position);
        ConvertBranchMeasures(item.parameterValue(g.size) / 2, R, item.parameterValue(g.angle), toSurface,
                              rule == BranchAngleRule::SkipNotPositive, length, position);
        item.parameterValue(g.length) = length;
        item.parameterValue(g.position) = position;
    }
}
} // namespace

void BranchMeasuresToCentreLine(Item& item, const std::vector<BranchGroupPlaces>& groups, double R,
                                BranchAngleRule rule)
{
    ConvertBranchGroups(item, groups, R, rule, false);
}

void BranchMeasuresToSurface(Item& item, const std::vector<BranchGroupPlaces>& groups, double R,
                             BranchAngleRule rule)
{
    ConvertBranchGroups(item, groups, R, rule, true);
}

void DeriveBranchDimensions(Item& item, const BranchDerivePlaces& places)
{
    const bool onSurface = item.ownerSetting() == 0;
    if (onSurface)
        item.radiusToCentre();
    // L and R are read before any thickness is added, so a centred position is worked out from the
    // main's unthickened size.
    const double L = item.parameterValue(places.mainLength);
    const double R = item.parameterValue(places.mainSize) / 2;
    for (std::size_t i = 0; i < places.groups.size(); ++i) {
        const BranchGroupPlaces& g = places.groups[i];
        if (!item.isParameterActive(g.size))
            continue;
        if (item.parameterValue(g.position) == SpecialValueBase)
            item.parameterValue(g.position) = CentredPositionOnCentreLine(L, R, item.parameterValue(g.angle));
        item.addDoubleThickness(g.size);
        // The extension list may be shorter than the group list; groups beyond its end get the
        // thickness on their size but no section allowance.
        if (i < places.extensions.size())
            item.addSectionAllowance(places.extensions[i], 0);
    }
    item.addDoubleThickness(places.mainSize);
    item.addSectionAllowance(places.extension1, 0);
    item.addSectionAllowance(places.extension2, 0);
    // Goes back only if the item was converted above, and only after every size has been changed.
    if (onSurface)
        item.radiusToThroat();
}
