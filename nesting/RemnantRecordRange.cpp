/*
 * Checks the numbers of a stored remnant against their working range, so that RemnantStore.cpp can
 * refuse a damaged file on reading.
 */
#include "nesting/RemnantRecordRange.h"

#include "foundation/NumberText.h"

namespace {

bool WithinSizeRange(double value)
{
    // NaN fails both comparisons.
    return value >= 0 && WithinCoordinateLimit(value);
}

} // namespace

// Fields are tested in a fixed order and the first failure is returned: a count of -1 with a share
// of 120 gives Count.
RemnantRecordField RemnantRecordFieldOutOfRange(const RemnantRecordValues& record)
{
    if (!WithinSizeRange(record.thickness))
        return RemnantRecordField::Thickness;
    if (record.count < 0)
        return RemnantRecordField::Count;
    // Negated as a whole so that NaN is refused too.
    if (!(record.usedPercent >= 0 && record.usedPercent <= 100))
        return RemnantRecordField::UsedPercent;
    if (!WithinSizeRange(record.width))
        return RemnantRecordField::Width;
    if (!WithinSizeRange(record.height))
        return RemnantRecordField::Height;
    return RemnantRecordField::None;
}

bool RemnantOutlineWithinRange(double minX, double minY, double maxX, double maxY)
{
    for (double v : {minX, minY, maxX, maxY})
        if (!WithinCoordinateLimit(v))
            return false;
    return true;
}
