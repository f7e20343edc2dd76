#pragma once
// The stored lists that most records hold: a 32-bit count and that many values, or that many object blocks
// of one class. Reading empties the list first and appends in file order; it stops at the archive's first
// error, and an object whose block fails to read is not appended. A count that promises more values than
// the part holds is a damaged file: a text the part has no bytes for is never made up as an empty one.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

// Reading a list whose count promised another element: whether the current part still holds the least
// bytes one takes (0: an object block, its header). When it does not, the count promised more than the
// list holds: the file is damaged (error 64) and the answer is false. Writing: true.
bool HoldsPromisedElement(Archive& archive, uint32_t leastBytes);

void IoList(Archive& archive, std::vector<double>& list);
void IoList(Archive& archive, std::vector<int32_t>& list);
void IoList(Archive& archive, std::vector<String>& list);

// Blocks of class T (null slots are not written); a block of another class in their place is a damaged
// file (Archive::readObjectAs).
template <class T> void IoObjectList(Archive& archive, DynPtrArray<T>& list)
{
    int count = 0;
    if (archive.isWriting()) {
        for (T* object : list)
            count += object != nullptr;
        archive.ioCount(count);
        for (T* object : list)
            if (object)
                archive.writeObject(object);
        return;
    }
    list.deleteAllObjects();
    archive.ioCount(count);
    for (int i = 0; i < count && !archive.failed(); ++i)
        if (T* object = archive.readObjectAs<T>())
            list.insertAt(object);
}

// An owned record of class T behind its presence flag: an absent one is written as 0 alone, and reading
// deletes the one held first.
template <class T> void IoOptional(Archive& archive, T*& record)
{
    if (archive.isReading()) {
        delete record;
        record = nullptr;
    }
    int32_t present = record ? 1 : 0;
    archive.ioInt(present);
    if (!present)
        return;
    if (archive.isWriting())
        archive.writeObject(record);
    else
        record = archive.readObjectAs<T>();
}
