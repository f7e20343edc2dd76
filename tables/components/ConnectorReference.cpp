/*
 * Keeps and stores what an item declared about the connector at one of its ends. The connector
 * itself is held by index, so its name is looked up in the current database's table at each
 * request.
 */
#include "tables/components/ConnectorReference.h"

#include "database/RecordTable.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/ItemAttachments.h"

ConnectorReference::ConnectorReference(int32_t connectorIndex, const char* label, int32_t sectionType, int32_t mode)
    : connectorIndex(connectorIndex), sectionType(sectionType), mode(mode), label(label ? label : "")
{
}

// The order of these calls is the stored layout; moving one would misread existing data.
int ConnectorReference::io(Archive& archive)
{
    int32_t reservedInt = 0;
    double reservedDouble = 0;
    archive.ioString(label);
    archive.ioInt(connectorIndex);
    archive.ioInt(reservedInt);
    archive.ioDouble(endWidth);
    archive.ioDouble(endDepth);
    archive.ioDouble(reservedDouble);
    // Reading may have put a stored value here, so it is cleared before it serves as the second
    // reserved double.
    reservedDouble = 0;
    archive.ioDouble(reservedDouble);
    archive.ioInt(chosenByUser);
    archive.ioInt(sectionType);
    archive.ioInt(mode);
    archive.ioDouble(overrideValue);
    archive.ioInt(multiplier);
    return archive.endBlock();
}

void ConnectorReference::setEndSize(double width, double depth)
{
    endWidth = width;
    endDepth = depth;
}

bool ConnectorReference::hasManualOffsets() const
{
    // One non-zero size is enough: a round end of 300 by 0 counts, while section type 0 never
    // does.
    return sectionType != 0 && (endWidth != 0 || endDepth != 0);
}

String ConnectorReference::connectorName() const
{
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    // Without a table, the flag tells a missing record (index not 0) from no connector at all.
    return table ? String(table->record(connectorIndex).name) : NoneRecordName(connectorIndex != 0);
}

String ConnectorReference::labelAt(int position) const
{
    return ReferenceLabel(label, 'C', position);
}
