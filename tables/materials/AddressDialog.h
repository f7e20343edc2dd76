#pragma once
// One dialog for the address book and for single addresses. Book form: the address book window and the
// picker (a copy of the book, written back and saved on OK). Single form: the company's address in the
// set-up and a job header's addresses (a book of one copy, written back on OK), with taking an address
// from the book and adding it to the book.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "tables/materials/AddressBook.h"

#include <vector>

class EditBox;
class ImageButton;
class NumberEdit;
class PropertySheet;
class StaticText;

// The names of a book's addresses in book order (item data the position); bound to an address id. The
// shown address can be renamed in place by typing.
class AddressComboBox : public ComboBox {
public:
    AddressComboBox(Window* dialog, int itemId, int* boundId, AddressBook* book);

    int load() override;
    int save() override;
    void refill();
    // Takes a name typed into the box as the shown address's new name; false when nothing changed.
    bool takeTypedName();
    void setRenaming(bool on) { renaming = on; }

private:
    int* boundId;
    AddressBook* book;
    bool renaming = true;
};

class AddressDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2114;
    enum : int {
        NameListId = 3312, NameId = 3337, IdTextId = 3323, ValueId = 3371, PreviousId = 3053, NextId = 3052,
        NewId = 3313, DeleteId = 3051, TakeId = 3322, AddToBookId = 3325
    };

    // Book form on a target book; read-only whatever is asked without the right to change tables.
    AddressDialog(PropertySheet* sheet, AddressBook& target, bool readOnly, int startId, bool allowAddDelete);
    // Single form on one address.
    AddressDialog(PropertySheet* sheet, Address& target, const char* caption, bool readOnly);

    int onInit(WindowMessage& m) override;
    // OK: the fields committed and written back (the book form also saves the book).
    int validate() override;
    // Closing without OK asks before changes are dropped; nonzero keeps the dialog open.
    int onClose(WindowMessage& m) override;

    // What the buttons do, without their questions (the handlers ask first).
    void showAddress(int id);
    void showPrevious();
    void showNext();
    Address* addAddress();
    bool deleteShown();
    // Copies the book's address (id included) into the shown one.
    bool takeFromBook(const Address& chosen);
    // Adds the shown address to the database's book under a new id; false when the book holds the name.
    bool addToBook();
    // The fields into the shown address.
    void commitFields();
    // Whether the private copy differs from the target.
    bool changed();

    const AddressBook& workingBook() const { return book; }
    int shownId() const { return currentId; }
    bool isReadOnly() const { return readOnly; }
    bool wasApplied() const { return applied; }
    AddressComboBox* nameList() const { return names; }

private:
    int onNameChosen(WindowMessage& m);
    int onPrevious(WindowMessage& m);
    int onNext(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onTake(WindowMessage& m);
    int onAddToBook(WindowMessage& m);
    void bindFields(Address* address);
    bool fieldsEditable(const Address* address) const;

    AddressBook book;
    int currentId = 0;
    int initialId = 0;
    AddressBook* targetBook = nullptr;   // not owned
    Address* targetAddress = nullptr;    // not owned
    bool readOnly = false;
    bool allowAddDelete = false;
    bool single = false;
    bool applied = false;

    AddressComboBox* names = nullptr;    // children of the dialog
    EditBox* nameEdit = nullptr;
    std::vector<EditBox*> textEdits;
    NumberEdit* valueEdit = nullptr;
    ImageButton* previousButton = nullptr;
    ImageButton* nextButton = nullptr;
    ImageButton* newButton = nullptr;
    ImageButton* deleteButton = nullptr;
    ImageButton* takeButton = nullptr;
    ImageButton* addButton = nullptr;
};

// The address book window: a sheet captioned as the book on the database's book. Answers whether it
// was closed with OK.
bool EditAddressBook(Window* owner, int startId, bool allowAddDelete);
