/*
 * Archives the record's fields, looks its airturnIndex up by way of the attachment table, and
 * reads an insulation's gauge allowance from the current database's materials.
 */
#include "tables/components/AirturnReference.h"

#include "database/Database.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/Insulation.h"
#include "tables/materials/MaterialTable.h"

int AirturnReference::io(Archive& archive)
{
    // This order is the file layout: valueD comes before the index and valueC after it, so sorting
    // the calls by name would misread existing files.
    archive.ioDouble(valueA);
    archive.ioDouble(valueB);
    archive.ioDouble(valueD);
    archive.ioInt(airturnIndex);
    archive.ioDouble(valueC);
    archive.ioInt(setFlag);
    return archive.endBlock();
}

bool AirturnReference::hasRecord() const
{
    String name;
    auto lookup = TheAttachmentTableHooks().airturnRecordName;
    // The hook may be unset, and then no record counts as present.
    return lookup && lookup(airturnIndex, name);
}

String AirturnReference::airturnName() const
{
    return AirturnRecordName(airturnIndex);
}

double AirturnReference::insideInsulationAllowance(const Insulation* insulation)
{
    if (!insulation || insulation->side != InsulationInside)
        return 0;
    MaterialTable* table = MaterialsOf(GetDatabase());
    const Gauge* gauge = table ? table->gauge(insulation->materialIndex, insulation->gaugeIndex) : nullptr;
    return gauge ? 2 * gauge->allowance : 0;
}
