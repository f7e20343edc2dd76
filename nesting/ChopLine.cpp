/*
 * Stores, copies and empties a chop line, which owns its segments, so copies are deep and clearing
 * deletes them.
 */
#include "nesting/ChopLine.h"

#include "foundation/ArchiveLists.h"
#include "geometry/LineElement.h"

ChopLine::~ChopLine()
{
    segments.deleteAllObjects();
}

int ChopLine::io(Archive& archive)
{
    // The order of these calls is the archived layout; changing it would misread lines already
    // stored.
    archive.ioDouble(position);
    archive.ioInt(across);
    archive.ioInt(computed);
    IoObjectList(archive, segments);
    return archive.endBlock();
}

ChopLine* ChopLine::clone() const
{
    auto* copy = new ChopLine(position, across != 0);
    copy->computed = computed;
    for (LineElement* segment : segments)
        if (segment)
            copy->segments.insertAt(static_cast<LineElement*>(segment->clone()));
    return copy;
}

void ChopLine::reset()
{
    computed = 0;
    segments.deleteAllObjects();
}
