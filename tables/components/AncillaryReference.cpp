/*
 * Keeps an item's link to one ancillary as a number and looks the record up in the current
 * database's table on each call, so nothing here holds a pointer into that table.
 */
#include "tables/components/AncillaryReference.h"

#include "database/Database.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"

int AncillaryReference::io(Archive& archive)
{
    archive.ioInt(ancillaryIndex);
    archive.ioInt(indexLocked);
    archive.ioDouble(length);
    archive.ioInt(lengthSet);
    return archive.endBlock();
}

const Ancillary* AncillaryReference::record() const
{
    AncillaryTable* table = AncillariesOf(GetDatabase());
    const Ancillary* ancillary = table ? table->record(ancillaryIndex, true) : nullptr;
    // A number can point at a record of another kind; that counts as no record, and ancillaryName
    // then answers an empty string.
    return ancillary && ancillary->isKind(AncillaryKindItem, true) ? ancillary : nullptr;
}

String AncillaryReference::ancillaryName() const
{
    const Ancillary* ancillary = record();
    return ancillary ? ancillary->name : String();
}

void AncillaryReference::setAncillaryIndex(int32_t index)
{
    if (!indexLocked)
        ancillaryIndex = index;
}
