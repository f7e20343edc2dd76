/*
 * Reads and writes integers through one path for both directions; a list goes as its count, then
 * its values.
 */
#include "items/model/PersistentInt.h"

int PersistentInt::io(Archive& archive)
{
    archive.ioInt(value);
    return archive.endBlock();
}

void IoIntList(Archive& archive, std::vector<int32_t>& list)
{
    int count = int(list.size());
    if (archive.isReading())
        list.clear();
    archive.ioCount(count, 4);
    if (archive.isReading())
        list.resize(size_t(count));
    for (int32_t& value : list)
        archive.ioInt(value);
}
