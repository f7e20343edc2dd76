/*
 * Supplies what the pattern components share: handing finished work to the owner and doing the
 * sums for sheet lengths and connector allowances. The sums return their results through the
 * reference arguments, overwriting what the caller passed in.
 */
#include "items/components/PatternComponent.h"

#include "geometry/Part.h"
#include "items/model/ItemOwner.h"

#include <cmath>

PatternComponent::PatternComponent(Item* owner) : Item(owner->owner), owningItem(owner)
{
    // Copied once, so a later change of these values on the owner does not reach the component.
    secondPass = owner->secondPass;
    adjustedPass = owner->adjustedPass;
}

int PatternComponent::category()
{
    return owningItem->category();
}

Island* PatternComponent::takeLooseIsland()
{
    Island* island = currentIsland;
    currentIsland = nullptr;
    return island;
}

void PatternComponent::copyPiecesToOwner()
{
    for (const Part* part : parts)
        if (part)
            owningItem->parts.insertAt(part->clone(0));
}

double PatternComponent::usableLength(int endA, int endB, double extra1, double extra2)
{
    double sheet = 0;
    if (!owner || !owner->usableSheetLength(sheet))
        return 0.0;
    return sheet - (connectorFifthValue(endA) + connectorFifthValue(endB) + extra1 + extra2);
}

void PatternComponent::splitByUsableLength(double& length, int endA, int endB, int& count, double& remainder,
                                           int, double extra1, double extra2)
{
    const double u = usableLength(endA, endB, extra1, extra2);
    if (u > 0) {
        // A run of 2500 with 1000 usable gives count 2 and remainder 500. The remainder needs the
        // old length, so length is overwritten last.
        count = int(length / u);
        remainder = length - u * count;
        length = u;
    } else {
        count = 0;
        remainder = length;
    }
    if (owner)
        owner->setBlankDivision(count, remainder);
}

void PatternComponent::takeCollarAllowances(int endA, int endB, double& length, double& collar1, double& collar2,
                                            int addBack)
{
    const double a = connectorAllowance(endA), b = connectorAllowance(endB);
    // A run of 1000 with collars 50 and 12 and allowances 10 and 15 becomes 975, 40 and 0. With
    // addBack it becomes 1000, 50 and 15, so a collar that was too short ends up as long as its
    // allowance.
    length -= std::fabs(a) + std::fabs(b);
    collar1 = a < collar1 ? collar1 - a : 0;
    collar2 = b < collar2 ? collar2 - b : 0;
    if (addBack) {
        collar1 += a;
        collar2 += b;
        length = a + b + length;
    }
}
