// The quantity answers of a developed job item that the job and the item files ask.

#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

namespace {

// The patterns that are cut from a measured run rather than counted as pieces.
constexpr int MeasuredPatterns[] = {1, 25, 35, 36, 40, 41, 101, 120, 866, 877, 910, 2040, 2041};

}  // namespace

int JobItem::isMeasuredPattern() const
{
    if (!item)
        return 0;
    for (int pattern : MeasuredPatterns)
        if (item->patternNumber == pattern)
            return 1;
    return 0;
}

int JobItem::partQuantity(int kindMask) const
{
    int sum = 0;
    for (const JobPart* part : parts) {
        if (!part)
            continue;
        int bit = part->isKind6Nestable() ? 2 : 1;
        if (kindMask & bit)
            sum += part->placed;
    }
    return sum;
}

void JobItem::resetPartQuantities()
{
    for (JobPart* part : parts) {
        if (!part)
            continue;
        part->returnQuantity(part->placed, 0);
        part->remaining = part->perItem * quantity;
    }
}

void JobItem::refreshQuantity()
{
    // A single unlimited part: the item count follows what the nests placed.
    if (parts.count() != 1 || !parts.at(0) || !parts.at(0)->unlimited)
        return;
    quantity = parts.at(0)->placed;
    parts.at(0)->remaining = 0;
}

int JobItem::partsCheckSummary(int& bits, bool keepCheckedBit) const
{
    bits = 0;
    int allChecked = 1;
    for (const JobPart* part : parts) {
        if (!part)
            continue;
        if (part->isChecked())
            bits |= part->checkFlags;
        else
            allChecked = 0;
    }
    if (!keepCheckedBit)
        bits &= ~1;
    return allChecked;
}
