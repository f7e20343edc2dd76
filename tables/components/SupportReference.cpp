/*
 * Streams one item's support record, keeps the support count in step with the spacing, and gets
 * the support's name through the attachment table's hooks.
 */
#include "tables/components/SupportReference.h"

#include "tables/components/AttachmentTableHooks.h"

#include <cmath>

int SupportReference::io(Archive& archive)
{
    archive.ioInt(supportIndex);
    archive.ioInt(supportFlag);
    archive.ioDouble(spacing);
    archive.ioDouble(sizeA);
    archive.ioDouble(sizeB);
    archive.ioDouble(runLength);
    archive.ioInt(variant);
    archive.ioInt(supportCount);
    // Needs runLength and spacing, both read above. A stored count other than 0 is kept as it is.
    if (archive.isReading() && supportCount == 0 && spacing > 0)
        supportCount = countFor(runLength, spacing);
    archive.ioInt(sectionType);
    return archive.endBlock();
}

bool SupportReference::hasRecord() const
{
    String name;
    // The hook may be unset, which counts as having no record.
    auto lookup = TheAttachmentTableHooks().supportRecordName;
    return lookup && lookup(supportIndex, name);
}

String SupportReference::supportName() const
{
    return SupportRecordName(supportIndex);
}

int SupportReference::setSupportIndex(int32_t index)
{
    supportIndex = index;
    return 1;
}

int SupportReference::setSpacing(double newSpacing)
{
    spacing = newSpacing;
    supportCount = countFor(runLength, spacing);
    return 1;
}

int32_t SupportReference::countFor(double runLength, double spacing)
{
    if (!(spacing > 0))
        return 0;
    // A run over two thousand million spacings is damage, not a support count.
    const double n = std::trunc(runLength / spacing) + 1;
    // A run of 1000 at spacing 300 gives trunc(3.33) + 1 = 4. The range is tested before the cast
    // because converting a double that does not fit is undefined; NaN fails the test and gives 0.
    return n >= 0 && n < 2147483647.0 ? int32_t(n) : 0;
}
