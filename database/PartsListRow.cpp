#include "database/PartsListRow.h"

#include "foundation/ArchiveLists.h"

int PartsListRow::io(Archive& archive)
{
    archive.ioString(name);
    archive.endFixedPart();
    IoList(archive, dimensions);
    IoList(archive, options);
    archive.ioDouble(area);
    archive.ioDouble(weight);
    archive.ioString(alias);
    archive.ioString(order);
    archive.ioString(blockName);
    return archive.endBlock();
}

bool PartsListRow::equals(const PartsListRow& other) const
{
    return name.equals(other.name) && dimensions == other.dimensions && options == other.options &&
           area == other.area && weight == other.weight && alias.equals(other.alias) &&
           order.equals(other.order) && blockName.equals(other.blockName);
}

void PartsListRow::clear()
{
    name.assign("");
    dimensions.clear();
    options.clear();
    area = weight = 0;
    alias.assign("");
    order.assign("");
    blockName.assign("");
}
