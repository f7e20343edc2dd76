#pragma once
// A numbered list of short standard notes that users pick instead of typing. The cost table carries one
// inside its own file; the notes' own file and page come with their editor.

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
    void assign(const NoteTable& other);

private:
    DynPtrArray<String> notes{true, 32};
};
