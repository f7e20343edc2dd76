/*
 * Keeps an ordered list of note texts and moves it between memory, its own table file and the
 * older fixed-record file. Loading tries the table file first and turns to the import only when
 * that read does not succeed; the import may then write the table file itself. Slots may be null,
 * and the methods here allow for that. The registration at the end connects creating, loading and
 * saving to the database through small callbacks.
 */
#include "tables/materials/NoteTable.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <cstring>

namespace {

enum : int { TextNoNote = 162, TextNotesImported = 1392, TextNotesImportCaption = 1393 };

// "Note.inf": 40 records of a length byte and 30 characters.
constexpr int InfRecords = 40;
constexpr int InfRecordSize = 31;
constexpr int InfTextSize = InfRecordSize - 1;
// 40 records of 31 bytes make 1240 bytes, the exact amount the import insists on.
constexpr int InfSize = InfRecords * InfRecordSize;

String TrimmedRecord(const unsigned char* record)
{
    int length = record[0];
    if (length > InfTextSize)
        length = InfTextSize;
    // The length byte is trusted only up to the record's end, and never past a terminator inside it.
    const char* text = reinterpret_cast<const char*>(record + 1);
    const void* end = std::memchr(text, 0, size_t(length));
    if (end)
        length = int(static_cast<const char*>(end) - text);
    // Blanks are skipped from both ends by moving first and length. In a record of blanks only,
    // first reaches length, the second loop stops at once and the result is an empty text.
    int first = 0;
    while (first < length && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (length > first && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        --length;
    // The buffer is one byte longer than the longest text and filled with zeros, so even a full 30
    // characters end in a terminator.
    char buffer[InfTextSize + 1] = {};
    std::memcpy(buffer, text + first, size_t(length - first));
    return String(buffer);
}

} // namespace

int NoteTable::io(Archive& archive)
{
    int n = notes.count();
    // When writing, n goes out as the count; when reading, it is replaced by the stored one.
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
            // Null slots are written as empty texts and read back as real, empty strings. After a
            // reload note() therefore answers an empty text for them, no longer the "no note"
            // text.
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

String* NoteTable::slot(int index)
{
    // The range is checked first because the code below stores into the slot. The string remains
    // the table's, so the pointer is good only until that note is removed or the list is cleared.
    if (index < 0 || index >= notes.count())
        return nullptr;
    if (!notes.at(index))
        notes.at(index) = new String;
    return notes.at(index);
}

void NoteTable::assign(const NoteTable& other)
{
    // Without this test, assigning a table to itself would delete the notes before they are
    // copied.
    if (&other == this)
        return;
    notes.deleteAllObjects();
    // Null slots are copied as null, which keeps every note at its index.
    for (const String* text : other.notes)
        notes.insertAt(text ? new String(*text) : nullptr, -1);
    fileName = other.fileName;
}

int NoteTable::load(int reportMissing)
{
    if (fileName.isEmpty())
        return 0;
    const TableFileState state = ReadTableFile(*this, DatabaseFilePath(fileName.c_str()).c_str(), FileType, nullptr,
                                               reportMissing, ArchiveEndOfFile);
    if (state == TableFileRead)
        return 1;
    return importNoteInf() > 0 ? 1 : 0;
}

int NoteTable::save()
{
    if (fileName.isEmpty())
        return 0;
    return WriteTableFile(*this, DatabaseFilePath(fileName.c_str()).c_str(), FileType);
}

int NoteTable::importNoteInf()
{
    File file(DatabaseFilePath("Note.inf"));
    if (!file.open(FileRead))
        return 0;
    unsigned char bytes[InfSize];
    const int got = file.read(bytes, InfSize);
    file.close();
    // The size is checked before the old notes are deleted, so a short file leaves the table as it
    // was.
    if (got != InfSize)
        return 0;
    // The import replaces what is there: a table loaded twice from the same older file (a user who may not
    // save it) must not hold its notes twice.
    notes.deleteAllObjects();
    int count = 0;
    // Blank records are skipped and the rest close up: texts in records 0 and 2 with a blank
    // record 1 become notes 0 and 1.
    for (int k = 0; k < InfRecords; ++k) {
        String text = TrimmedRecord(bytes + k * InfRecordSize);
        if (text.isEmpty())
            continue;
        add(text.c_str());
        ++count;
    }
    if (count == 0)
        return 0;
    Dictionary& dictionary = TheDictionary();
    String message;
    message.format("%i %s", count, dictionary.text(TextNotesImported));
    FoundationMessage(message.c_str(), dictionary.text(TextNotesImportCaption), HookOk | HookIconInformation);
    // A user without the right to change tables still gets the notes in memory, but they are not
    // written to the table file.
    if (UserHasRights(RightChangeTables))
        save();
    return count;
}

NoteTable* NotesOf(Database& database)
{
    Persistent* member = database.member(MemberNotes);
    // The type is compared before the cast, so a member of another class answers null as a missing
    // one does.
    return member && member->typeId() == NoteTable::TypeId ? static_cast<NoteTable*>(member) : nullptr;
}

void RegisterNoteTable()
{
    // The class itself is registered with the cost table, which stores one inside its own file.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        // The file name must be set here, since load and save do nothing while it is empty.
        t.create = []() -> Persistent* {
            auto* table = new NoteTable;
            table->fileName = NoteTable::FileName;
            return table;
        };
        t.fileName = NoteTable::FileName;
        t.fileType = NoteTable::FileType;
        t.load = [](Persistent& member, int reportMissing) { return static_cast<NoteTable&>(member).load(reportMissing); };
        t.save = [](Persistent& member) { return static_cast<NoteTable&>(member).save(); };
        return t;
    }();
    RegisterDatabaseTable(MemberNotes, &type);
}
