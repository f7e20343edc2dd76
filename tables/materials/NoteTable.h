#pragma once
// A numbered list of short standard notes that users pick instead of typing. The database keeps one in
// "Notes.BRX" (its file name is given at start-up); the cost table carries another inside its own file.
// An installation that still has the older fixed-record "Note.inf" gets its notes from there.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class NoteTable : public Persistent {
public:
    static constexpr int32_t TypeId = 5029801;

    NoteTable() = default;
    ~NoteTable() override { notes.deleteAllObjects(); }
    NoteTable(const NoteTable&) = delete;
    NoteTable& operator=(const NoteTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    // int32 count, then the notes; an empty slot is stored as an empty text.
    int io(Archive& archive) override;
    int count() const { return notes.count(); }
    // The note at a 0-based index; for an empty slot or one out of range the "no note" text.
    String note(int index) const;
    void add(const char* text) { notes.insertAt(new String(text), -1); }
    // The text of a slot for editing; an empty slot gets an empty text. Null out of range.
    String* slot(int index);
    void removeAt(int index)
    {
        if (index >= 0 && index < notes.count())
            notes.removeAt(index, true);
    }
    void clear() { notes.deleteAllObjects(); }
    // Every note and the file name.
    void assign(const NoteTable& other);

    // Reads its file from the database folder; when that cannot be read, imports "Note.inf". 1 when
    // notes came from either. Nothing without a file name.
    int load(int reportMissing);
    // Refused (0) while the database may not be saved or without a file name; 1 when written.
    int save();
    // The notes of "Note.inf" (40 records of 31 bytes: a length byte, then up to 30 characters) replace
    // the table's; a shorter file is ignored. Tells the user how many came and saves them when the user
    // may. Answers the count.
    int importNoteInf();

    static constexpr const char* FileName = "Notes.BRX";
    static constexpr int32_t FileType = 1;
    String fileName;            // not stored; empty for the cost table's notes

private:
    DynPtrArray<String> notes{true, 32};
};

// The database's notes table; null while none is registered.
NoteTable* NotesOf(class Database& database);

// Registers the database's notes table ("Notes.BRX"); the class comes with RegisterCostTable. Part of the
// start-up.
void RegisterNoteTable();
