/*
 * Stores a job item's blades and reads names and folds through the current database's splitter
 * table, looked up afresh at each call, so an edited record shows up at once.
 */
#include "tables/components/SplitterReference.h"

#include "tables/components/Splitter.h"
#include "tables/components/SplitterTable.h"

int SplitterReference::io(Archive& archive)
{
    int count = int(blades.size());
    archive.ioCount(count, 16);
    // The list must have the stored count before the loop, because the same loop then reads or
    // writes the blades in place.
    if (archive.isReading())
        blades.assign(size_t(count), Point3());
    for (Point3& blade : blades) {
        archive.ioDouble(blade.x);
        archive.ioDouble(blade.y);
    }
    archive.ioInt(splitterIndex);
    archive.ioInt(setFlag);
    return archive.endBlock();
}

const Splitter* SplitterReference::record() const
{
    return SplitterRecordOrNull(splitterIndex);
}

String SplitterReference::splitterName() const
{
    const Splitter* splitter = record();
    return splitter ? splitter->name : String();
}

Point3 SplitterReference::bladePoint(int i, double offset) const
{
    if (i < 0 || size_t(i) >= blades.size())
        return Point3();
    const Splitter* splitter = record();
    const double fold1 = splitter ? splitter->endFold1 : 0;
    const double fold2 = splitter ? splitter->endFold2 : 0;
    const Point3& blade = blades[size_t(i)];
    // With endFold1 10, endFold2 20, offset 50 and a blade at (300, 150) this gives (320, 110).
    return Point3(fold2 + blade.x, blade.y - offset + fold1);
}
