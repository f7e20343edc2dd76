#include "jobs/PartsListImport.h"

#include "foundation/ArchiveLists.h"

PartsListImport::PartsListImport(const PartsListImport& other) : Persistent()
{
    assign(other);
}

PartsListImport::~PartsListImport()
{
    rows.deleteAllObjects();
}

int PartsListImport::io(Archive& archive)
{
    archive.ioObject(&templateRow);
    archive.ioInt(hasArea);
    archive.ioInt(hasWeight);
    archive.ioInt(hasOrder);
    archive.ioInt(hasAlias);
    archive.ioInt(hasCadBlock);
    archive.ioString(revision);
    archive.endFixedPart();
    IoObjectList(archive, rows);
    return archive.endBlock();
}

void PartsListImport::assign(const PartsListImport& other)
{
    if (&other == this)
        return;
    templateRow = other.templateRow;
    rows.deleteAllObjects();
    for (PartsListEntry* row : other.rows)
        if (row)
            rows.insertAt(row->clone());
    hasArea = other.hasArea;
    hasWeight = other.hasWeight;
    hasAlias = other.hasAlias;
    hasOrder = other.hasOrder;
    hasCadBlock = other.hasCadBlock;
    revision = other.revision;
}

bool PartsListImport::equals(const PartsListImport& other) const
{
    if (!revision.equals(other.revision) || hasArea != other.hasArea || hasWeight != other.hasWeight ||
        hasAlias != other.hasAlias || hasOrder != other.hasOrder || hasCadBlock != other.hasCadBlock ||
        !templateRow.equals(other.templateRow) || rows.count() != other.rows.count())
        return false;
    for (int i = 0; i < rows.count(); ++i) {
        const PartsListEntry* a = rows.at(i);
        const PartsListEntry* b = other.rows.at(i);
        if (!a || !b ? a != b : !a->equals(*b))
            return false;
    }
    return true;
}

void PartsListImport::clear()
{
    templateRow.clear();
    rows.deleteAllObjects();
    hasArea = hasWeight = hasAlias = hasOrder = hasCadBlock = 0;
    revision.assign("");
}
