#include "database/PartsListEntry.h"

namespace {

void IoDoubles(Archive& archive, CursorList<double>& list)
{
    bool reading = archive.isReading();
    int count = list.count();
    if (reading)
        list.clear();
    archive.ioCount(count, 8);
    for (int i = 0; i < count && !archive.failed(); ++i) {
        double value = reading ? 0.0 : list.at(i);
        archive.ioDouble(value);
        if (reading)
            list.insertAt(value);
    }
}

}  // namespace

int PartsListEntry::io(Archive& archive)
{
    archive.ioString(name);
    archive.endFixedPart();
    IoDoubles(archive, dimensions);
    IoDoubles(archive, options);
    archive.ioDouble(area);
    archive.ioDouble(weight);
    archive.ioString(alias);
    archive.ioString(order);
    archive.ioString(blockName);
    return archive.endBlock();
}
