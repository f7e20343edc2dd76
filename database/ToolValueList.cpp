/*
 * Stores a list of numbers and then a list of texts, each as a count followed by its elements,
 * with the same loops for reading and writing.
 */
#include "database/ToolValueList.h"

int ToolValueList::io(Archive& archive)
{
    bool reading = archive.isReading();
    int count = values.count();
    if (reading)
        values.clear();
    // When writing, this is the list's own count; when reading, the stored count replaces it and
    // drives the loop.
    archive.ioCount(count, 8);
    for (int i = 0; i < count && !archive.failed(); ++i) {
        double value = reading ? 0.0 : values.at(i);
        archive.ioDouble(value);
        if (reading)
            values.insertAt(value);
    }
    count = texts.count();
    if (reading)
        texts.clear();
    archive.ioCount(count, 4);
    for (int i = 0; i < count && !archive.failed(); ++i) {
        String text;
        if (!reading)
            text = texts.at(i);
        archive.ioString(text);
        if (reading)
            texts.insertAt(text);
    }
    return archive.endBlock();
}
