#include "tables/materials/NoteTable.h"

#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"

namespace {

enum : int { TextNoNote = 162 };

} // namespace

int NoteTable::io(Archive& archive)
{
    int n = notes.count();
    archive.ioCount(n, 4);
    if (archive.isReading()) {
        notes.deleteAllObjects();
        for (int i = 0; i < n && HoldsPromisedElement(archive, 4); ++i) {
            String text;
            archive.ioString(text);
            notes.insertAt(new String(text), -1);
        }
    } else {
        for (String* text : notes) {
            String stored = text ? *text : String();
            archive.ioString(stored);
        }
    }
    return archive.endBlock();
}

String NoteTable::note(int index) const
{
    const String* text = notes.at(index);
    return text ? *text : String(TheDictionary().text(TextNoNote));
}

void NoteTable::assign(const NoteTable& other)
{
    if (&other == this)
        return;
    notes.deleteAllObjects();
    for (const String* text : other.notes)
        notes.insertAt(text ? new String(*text) : nullptr, -1);
}
