/*
 * Records a damper at an item's end by its table index and looks up the damper's facts afresh when
 * asked. The reference value is the exception: it is copied at construction and then stored with
 * the item.
 */
#include "tables/components/DamperReference.h"

#include "tables/components/AttachmentTableHooks.h"

DamperReference::DamperReference(int32_t damperIndex, int32_t endIndex, const char* label)
    : damperIndex(damperIndex), endIndex(endIndex), label(label ? label : "")
{
    DamperRecordFacts facts;
    // Without a record the value stays 0.
    if (record(facts))
        recordValue = facts.referenceValue;
}

// The call order is the stored layout.
int DamperReference::io(Archive& archive)
{
    archive.ioInt(damperIndex);
    archive.ioInt(chosenByUser);
    archive.ioDouble(size1);
    archive.ioDouble(size2);
    archive.ioInt(endIndex);
    archive.ioDouble(recordValue);
    archive.ioString(label);
    return archive.endBlock();
}

bool DamperReference::record(DamperRecordFacts& out) const
{
    return DamperRecord(damperIndex, out);
}

String DamperReference::damperName() const
{
    DamperRecordFacts facts;
    return record(facts) ? facts.name : String();
}

void DamperReference::setSize(double width, double depth)
{
    size1 = width;
    size2 = depth;
}

double DamperReference::sizeDifference() const
{
    DamperRecordFacts facts;
    // The negated test also turns away a NaN size.
    if (!(size1 > 0) || damperIndex == 0 || !record(facts))
        return 0;
    // May be negative: size 100 with a deduction of 120 gives -20.
    return size1 - facts.sizeDeduction;
}

bool DamperReference::hasRecordOption() const
{
    DamperRecordFacts facts;
    return size1 > 0 && damperIndex != 0 && record(facts) && facts.optionFlag != 0;
}

bool DamperReference::isUsable() const
{
    DamperRecordFacts facts;
    // Stricter than the tests above: the index must be positive, and a difference of exactly 0 is
    // not usable.
    return damperIndex > 0 && sizeDifference() > 0 && record(facts);
}
