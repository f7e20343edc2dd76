#pragma once
// The standard notes: one grid row per note with its delete button, an insert row at the end. It edits a
// copy; OK writes the copy back and, for a user who may change the tables, saves the notes' own file (the
// cost table's notes are saved with the cost table).

#include "controls/CaptionedDialog.h"
#include "tables/materials/NoteTable.h"

#include <memory>

class Bitmap;
class Multibox;

class NotesPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2014;
    enum : int { ItemGrid = 2543 };
    enum : int { ColumnNote, ColumnButton };

    // A null table is the database's notes.
    NotesPage(PropertySheet* sheet, NoteTable* table, const char* caption);
    ~NotesPage() override;

    int onInit(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int validate() override;

    NoteTable& working() { return copy; }
    Multibox* grid() const { return notes; }

private:
    void rebuild(int currentRow);
    void fitGrid();
    int onCell(WindowMessage& m);

    NoteTable copy;
    NoteTable* target;
    Multibox* notes = nullptr;
    std::unique_ptr<Bitmap> insertImage, deleteImage;
};
