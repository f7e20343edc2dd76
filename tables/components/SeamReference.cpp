/*
 * Ties a seam index to a label, a kind and a number, and looks the seam up in the current database
 * at each request. A length is stored together with its flag.
 */
#include "tables/components/SeamReference.h"

#include "database/Database.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamTable.h"

SeamReference::SeamReference(int32_t seamIndex, int32_t seamKind, int32_t seamNumber, const char* label)
    : seamIndex(seamIndex), seamKind(seamKind), seamNumber(seamNumber), label(label ? label : "")
{
}

int SeamReference::io(Archive& archive)
{
    // Two places in the stored format carry no field: they are written as 0, and what is read from
    // them is dropped. Leaving them out would shift the fields behind them.
    double reserved = 0;
    archive.ioString(label);
    archive.ioInt(seamIndex);
    archive.ioDouble(reserved);
    reserved = 0;
    archive.ioDouble(reserved);
    archive.ioInt(seamKind);
    archive.ioInt(seamNumber);
    archive.ioInt(chosenByUser);
    archive.ioDouble(cachedLength);
    archive.ioInt(lengthCached);
    return archive.endBlock();
}

const Seam* SeamReference::record() const
{
    SeamTable* table = SeamsOf(GetDatabase());
    // The table answers a reference, so null means only that there is no table.
    return table ? &table->record(seamIndex) : nullptr;
}

String SeamReference::seamName() const
{
    const Seam* seam = record();
    return seam ? seam->name : String();
}

String SeamReference::labelAt(int position) const
{
    return ReferenceLabel(label, 'S', position);
}

void SeamReference::clearLength()
{
    // Value and flag are reset together, so the flag never vouches for a cleared length.
    cachedLength = 0;
    lengthCached = 0;
}
