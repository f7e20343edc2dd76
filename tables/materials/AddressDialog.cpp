/*
 * Edits addresses in a private copy, so that ordinary changes reach the caller's data on OK and
 * not before. Both forms keep their addresses in an AddressBook member; the form for a single
 * address holds a book of one clone. The id of the shown address ties the parts together:
 * showAddress sets it, binds the edits straight to that address's members and sets the buttons,
 * and commitFields saves the edits through those bindings. Moving to another address therefore
 * commits first, while the edits still belong to the old one. addToBook differs from the rest: it
 * writes to the database's book at once.
 */
#include "tables/materials/AddressDialog.h"

#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"

#include <windows.h>

#include <algorithm>

namespace {

// Numbers of dictionary texts, read through AddressText. The questions are put together from such
// a text and the address's name.
enum : int {
    TextAddressBook = 4136, TextAddressDelete = 266, TextAddressDeleteCaption = 268, TextAddressTakeSheet = 4139,
    TextAddressTakeQuestion = 4140, TextAddressQuestionCaption = 1580, TextAddressAddQuestion = 4138,
    TextAddressNameHeld = 4137, TextAddressCloseQuestion = 4381
};
// Indexes into the application's image list, which onInit passes to the buttons.
enum : int {
    AddressPreviousImage = 18, AddressNextImage = 20, AddressNewImage = 16, AddressDeleteImage = 10,
    AddressTakeImage = 33, AddressAddImage = 31
};

// The edits of the address's texts: control and member, in tab order.
struct AddressTextField {
    int control;
    String Address::*member;
};
// onInit makes one edit per entry and bindFields pairs edits and entries again by index, so both
// must walk this table in the same order. The members do not follow their numbers: text8 stands
// between text4 and text5.
constexpr AddressTextField AddressTextFields[] = {
    {3057, &Address::postalAddress}, {3321, &Address::text1}, {3318, &Address::text2}, {3319, &Address::text3},
    {3320, &Address::text4}, {3354, &Address::text8}, {3315, &Address::text5}, {3317, &Address::text6},
    {3324, &Address::text7}, {3365, &Address::text10}, {3058, &Address::text11}, {3411, &Address::text12},
    {3412, &Address::text13},
};

const char* AddressText(int number)
{
    return TheDictionary().text(number);
}

// Hands back the raw answer. The callers compare it with AnswerYes, so that any other answer
// counts as a no.
int AskAddress(const String& text, int caption, unsigned icon)
{
    return FoundationMessage(text.c_str(), AddressText(caption), HookYesNo | icon);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// AddressComboBox

AddressComboBox::AddressComboBox(Window* dialog, int itemId, int* bound, AddressBook* addresses)
    : ComboBox(dialog, itemId), boundId(bound), book(addresses)
{
}

// The item data is the position in the book. Clearing drops the chosen row, so a caller has to
// select again afterwards, by setCurSel or through showAddress.
void AddressComboBox::refill()
{
    clear();
    for (int i = 0; i < book->count(); ++i)
        addString(book->at(i)->name.c_str(), i);
}

int AddressComboBox::load()
{
    // The position in the book is used directly as the row, which holds because refill adds the
    // names in book order. An id that the book lacks gives -1.
    int index = book->indexOfId(*boundId);
    setCurSel(index);
    return 1;
}

int AddressComboBox::save()
{
    // Goes from the row through its item data to the address; with no row chosen the bound id
    // becomes 0. In the dialog the bound id is currentId itself.
    int chosen = getCurSel();
    Address* address = chosen >= 0 ? book->at(int(itemData(chosen))) : nullptr;
    *boundId = address ? address->id : 0;
    return 1;
}

bool AddressComboBox::takeTypedName()
{
    Address* shown = book->findById(*boundId);
    if (!renaming || !shown)
        return false;
    // A text equal to the present name is no change, so an ordinary commit does not rebuild the
    // list.
    String typed = text();
    if (typed.equals(shown->name))
        return false;
    shown->name = typed;
    // Renaming leaves the address at its position, but its row still has the old text. The list is
    // filled again and the same position chosen.
    int index = book->indexOfId(*boundId);
    refill();
    setCurSel(index);
    return true;
}

// ------------------------------------------------------------------------------------------------
// AddressDialog

AddressDialog::AddressDialog(PropertySheet* sheet, AddressBook& target, bool readOnlyAsked, int startId,
                             bool addDelete)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), AddressText(TextAddressBook)), targetBook(&target),
      readOnly(readOnlyAsked || !UserHasRights(RightChangeTables)), allowAddDelete(addDelete)
{
    // A start id of 0 begins at the lowest id. Another start id is kept even if the book has no
    // such address; showAddress then leaves the fields empty and disabled.
    book.assign(target);
    initialId = startId;
    currentId = startId != 0 ? startId : book.lowestId();
}

AddressDialog::AddressDialog(PropertySheet* sheet, Address& target, const char* caption, bool readOnlyAsked)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption), targetAddress(&target), readOnly(readOnlyAsked),
      single(true)
{
    // currentId is set to the target's id, so the clone has to carry that id for findById to reach
    // it. allowAddDelete keeps its false here, which makes addAddress and deleteShown refuse in
    // this form.
    book.addresses.insertAt(target.clone(), -1);
    book.recomputeNextId();
    initialId = target.id;
    currentId = target.id;
}

int AddressDialog::onInit(WindowMessage&)
{
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    HWND page = handle();
    // The template has two controls for the name. Just one of names and nameEdit is created and
    // the other pointer stays null, which is why the later code tests both before use.
    const bool useList = !single && allowAddDelete;
    if (useList) {
        names = new AddressComboBox(this, NameListId, &currentId, &book);
        names->setRenaming(!readOnly);
        names->onSelect(this, &AddressDialog::onNameChosen);
        names->refill();
    } else {
        nameEdit = new EditBox(this, NameId);
    }
    ShowWindow(GetDlgItem(page, NameListId), useList ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(page, NameId), useList ? SW_HIDE : SW_SHOW);
    for (const AddressTextField& field : AddressTextFields)
        textEdits.push_back(new EditBox(this, field.control));
    valueEdit = new NumberEdit(this, ValueId, nullptr, 1, 5);

    previousButton = new ImageButton(this, PreviousId, images, AddressPreviousImage, false, nullptr, false);
    nextButton = new ImageButton(this, NextId, images, AddressNextImage, false, nullptr, false);
    newButton = new ImageButton(this, NewId, images, AddressNewImage, false, nullptr, false);
    deleteButton = new ImageButton(this, DeleteId, images, AddressDeleteImage, false, nullptr, false);
    takeButton = new ImageButton(this, TakeId, images, AddressTakeImage, false, nullptr, false);
    addButton = new ImageButton(this, AddToBookId, images, AddressAddImage, false, nullptr, false);
    onCommand(this, &AddressDialog::onPrevious, PreviousId);
    onCommand(this, &AddressDialog::onNext, NextId);
    onCommand(this, &AddressDialog::onNew, NewId);
    onCommand(this, &AddressDialog::onDelete, DeleteId);
    onCommand(this, &AddressDialog::onTake, TakeId);
    onCommand(this, &AddressDialog::onAddToBook, AddToBookId);
    for (int id : {PreviousId, NextId, IdTextId})
        ShowWindow(GetDlgItem(page, id), single ? SW_HIDE : SW_SHOW);
    for (int id : {NewId, DeleteId})
        ShowWindow(GetDlgItem(page, id), useList ? SW_SHOW : SW_HIDE);
    for (int id : {TakeId, AddToBookId})
        ShowWindow(GetDlgItem(page, id), single ? SW_SHOW : SW_HIDE);
    // These two buttons depend on the form and the rights, not on the address shown, so they are
    // set once. The state of the other four is worked out again in showAddress.
    takeButton->enable(single && !readOnly);
    addButton->enable(single && !readOnly && UserHasRights(RightChangeTables));

    // Has to follow the creation of the controls: it fills and enables those that exist by now.
    showAddress(currentId);
    if (nameEdit)
        SetFocus(nameEdit->handle());
    else if (names)
        SetFocus(names->handle());
    return 0;
}

// Decides for one address whether its fields may change; bindFields and commitFields both ask
// here, so what is shown as editable is also what gets saved. A picker started on id 7 lets 7 be
// edited and shows 9 read-only; started on 0 it edits none.
bool AddressDialog::fieldsEditable(const Address* address) const
{
    if (readOnly || !address)
        return false;
    // The picker without new and delete edits only the address the caller started on.
    if (!single && !allowAddDelete)
        return initialId != 0 && address->id == initialId;
    return true;
}

void AddressDialog::bindFields(Address* address)
{
    const bool editable = fieldsEditable(address);
    auto bind = [&](EditBox* edit, String* field) {
        if (!edit)
            return;
        // The binding comes before load, which reads through it. With no address the edit is
        // unbound and emptied, so that no text of the former address stays behind.
        edit->bindString(field);
        if (field)
            edit->load();
        else
            edit->setText(String());
        edit->enable(address != nullptr);
        edit->setReadOnly(!editable);
    };
    bind(nameEdit, address ? &address->name : nullptr);
    for (size_t i = 0; i < textEdits.size(); ++i)
        bind(textEdits[i], address ? &(address->*AddressTextFields[i].member) : nullptr);
    if (valueEdit) {
        valueEdit->bindDouble(address ? &address->value : nullptr);
        if (address)
            valueEdit->load();
        else
            valueEdit->setText(String());
        valueEdit->enable(address != nullptr);
        valueEdit->setReadOnly(!editable);
    }
}

// The id is changed even when there is no window, so the working copy can be stepped through
// without one. An id that is not in the book, such as 0, empties and disables the fields.
void AddressDialog::showAddress(int id)
{
    currentId = id;
    Address* address = book.findById(id);
    if (!handle())
        return;
    bindFields(address);
    String idText;
    if (address)
        idText.format("%i", int(address->id));
    SetDlgItemTextA(handle(), IdTextId, idText.c_str());
    if (names) {
        names->load();
        // With no address shown the list stays usable as long as it has rows, so that one can
        // still be picked.
        names->enable(address != nullptr || names->count() > 0);
    }
    if (deleteButton)
        deleteButton->enable(address != nullptr && !readOnly);
    // The order of stepping is that of the ids, not of the positions in the book. An answer of 0
    // means there is no neighbour and turns the button off.
    if (previousButton)
        previousButton->enable(address != nullptr && book.previousId(id) != 0);
    if (nextButton)
        nextButton->enable(address != nullptr && book.nextIdAfter(id) != 0);
    if (newButton)
        newButton->enable(!readOnly);
}

void AddressDialog::commitFields()
{
    if (!handle())
        return;
    // Where the list is used there is no nameEdit, so the name is taken here and the remaining
    // fields below. This must run while currentId is still the address the edits are bound to.
    if (names && !readOnly)
        names->takeTypedName();
    if (!fieldsEditable(book.findById(currentId)))
        return;
    if (nameEdit)
        nameEdit->save();
    for (EditBox* edit : textEdits)
        edit->save();
    if (valueEdit)
        valueEdit->save();
}

void AddressDialog::showPrevious()
{
    // Comes before the step, because showAddress binds the edits to the neighbour. The fields are
    // committed even when there is no earlier address.
    commitFields();
    if (int id = book.previousId(currentId))
        showAddress(id);
}

void AddressDialog::showNext()
{
    commitFields();
    if (int id = book.nextIdAfter(currentId))
        showAddress(id);
}

Address* AddressDialog::addAddress()
{
    if (readOnly || !allowAddDelete)
        return nullptr;
    // The typed text has to be saved before showAddress moves the edits to the new address.
    commitFields();
    Address* address = book.add();
    // The new address needs its row before showAddress has the list select it.
    if (names)
        names->refill();
    showAddress(address->id);
    if (names)
        SetFocus(names->handle());
    return address;
}

bool AddressDialog::deleteShown()
{
    int index = book.indexOfId(currentId);
    if (readOnly || !allowAddDelete || index < 0)
        return false;
    // The edits are still bound to the address that is deleted here. showAddress below binds them
    // anew, so nothing may commit fields in between.
    book.removeAt(index);
    if (names)
        names->refill();
    // The one now at the same place, else the one before.
    int place = std::min(index, book.count() - 1);
    book.recomputeNextId();
    // Deleting position 2 of three leaves two addresses, and min(2, 1) shows position 1. Deleting
    // the last remaining one gives -1, hence id 0 and empty fields.
    showAddress(place >= 0 ? int(book.at(place)->id) : 0);
    return true;
}

bool AddressDialog::takeFromBook(const Address& chosen)
{
    Address* shown = book.findById(currentId);
    if (!shown)
        return false;
    // The id is copied too, so the shown address may change its id here. That is why showAddress
    // gets shown->id: the old currentId may no longer be found.
    shown->copyFrom(chosen);
    showAddress(shown->id);
    return true;
}

bool AddressDialog::addToBook()
{
    commitFields();
    Address* shown = book.findById(currentId);
    AddressBook* shared = AddressBookOf(GetDatabase());
    if (!shown || !shared || !UserHasRights(RightChangeTables) || shared->findByName(shown->name.c_str()) != 0)
        return false;
    Address* added = shared->add();
    // Kept aside because copyFrom overwrites it. If add gives 12 and the shown address has id 3,
    // the copy turns 12 into 3 and the next line puts 12 back. The shown address takes 12 as well,
    // so that both carry the same id.
    int newId = added->id;
    added->copyFrom(*shown);
    added->id = newId;
    shown->id = newId;
    shared->save();
    showAddress(newId);
    return true;
}

bool AddressDialog::changed()
{
    // Text still standing in the edits has to count as a change. Asking therefore alters the
    // private copy, though not the target.
    commitFields();
    if (single)
        return book.count() > 0 && targetAddress && !book.at(0)->equals(*targetAddress);
    return targetBook && book.differs(*targetBook);
}

int AddressDialog::validate()
{
    // If the base class refuses, nothing is committed or written back.
    int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    commitFields();
    if (single) {
        if (targetAddress && book.count() > 0)
            targetAddress->copyFrom(*book.at(0));
    } else if (targetBook && !readOnly) {
        targetBook->assign(book);
        targetBook->save();
    }
    // Set for a read-only book too, although nothing was written. onTake relies on it, so a user
    // without the right to change tables can still pick an address.
    applied = true;
    return 0;
}

int AddressDialog::onClose(WindowMessage&)
{
    // changed stands last because it commits the fields; after OK or on a read-only page it is not
    // needed and no question comes up.
    if (applied || readOnly || !changed())
        return 0;
    String caption;
    text(caption);
    int answer = FoundationMessage(AddressText(TextAddressCloseQuestion), caption.c_str(), HookYesNo | HookIconWarning);
    return answer == AnswerYes ? 0 : 1;
}

int AddressDialog::onNameChosen(WindowMessage&)
{
    int chosen = names->getCurSel();
    Address* address = chosen >= 0 ? book.at(int(names->itemData(chosen))) : nullptr;
    if (address && address->id != currentId) {
        // The fields belong to the address shown so far.
        int picked = address->id;
        // By now the box shows the picked name, which commitFields would take for a new name typed
        // for the old address. With "A" shown and "B" picked, "A" would be renamed "B". Selecting
        // the old row first prevents that.
        names->setCurSel(book.indexOfId(currentId));
        commitFields();
        showAddress(picked);
    }
    return 1;
}

int AddressDialog::onPrevious(WindowMessage&)
{
    showPrevious();
    return 1;
}

int AddressDialog::onNext(WindowMessage&)
{
    showNext();
    return 1;
}

int AddressDialog::onNew(WindowMessage&)
{
    addAddress();
    return 1;
}

int AddressDialog::onDelete(WindowMessage&)
{
    // Committed first, so that the question shows the name as just typed.
    commitFields();
    const Address* shown = book.findById(currentId);
    if (!shown || readOnly)
        return 1;
    String question;
    question.format("%s \"%s\" (%i)?", AddressText(TextAddressDelete), shown->name.c_str(), int(shown->id));
    if (AskAddress(question, TextAddressDeleteCaption, HookIconWarning) == AnswerYes)
        deleteShown();
    return 1;
}

int AddressDialog::onTake(WindowMessage&)
{
    commitFields();
    AddressBook* shared = AddressBookOf(GetDatabase());
    if (!shared || readOnly)
        return 1;
    PropertySheet sheet(this, AddressText(TextAddressTakeSheet), PSH_NOAPPLYNOW, false);
    // Starts on the current id, so an address taken from the book earlier comes up again if it is
    // still there. Read-only is passed as false; the constructor turns it on for a user without
    // the right to change tables.
    auto* picker = new AddressDialog(&sheet, *shared, false, currentId, true);
    sheet.addPage(picker);
    sheet.run(1);
    if (!sheet.allAccepted() || !picker->wasApplied())
        return 1;
    // Looked up after the run, because OK has assigned the picker's whole copy to this book. An
    // address pointer fetched before the run could be out of date.
    const Address* chosen = shared->findById(picker->shownId());
    if (!chosen)
        return 1;
    String question;
    question.format("%s \"%s\"?", AddressText(TextAddressTakeQuestion), chosen->name.c_str());
    if (AskAddress(question, TextAddressQuestionCaption, HookIconWarning) == AnswerYes)
        takeFromBook(*chosen);
    return 1;
}

int AddressDialog::onAddToBook(WindowMessage&)
{
    commitFields();
    const Address* shown = book.findById(currentId);
    AddressBook* shared = AddressBookOf(GetDatabase());
    if (!shown || !shared)
        return 1;
    String question;
    // Tested before asking, so that the user learns the reason. addToBook makes the same test
    // again but answers a plain false.
    if (shared->findByName(shown->name.c_str()) != 0) {
        question.format("\"%s\" %s", shown->name.c_str(), AddressText(TextAddressNameHeld));
        FoundationMessage(question.c_str(), AddressText(TextErrorCaption), HookOk | HookIconError);
        return 1;
    }
    question.format("%s \"%s\"?", AddressText(TextAddressAddQuestion), shown->name.c_str());
    if (AskAddress(question, TextAddressQuestionCaption, HookIconWarning) == AnswerYes)
        addToBook();
    return 1;
}

// False stands both for a window closed without OK and for a book that is not registered.
bool EditAddressBook(Window* owner, int startId, bool allowAddDelete)
{
    AddressBook* shared = AddressBookOf(GetDatabase());
    if (!shared)
        return false;
    PropertySheet sheet(owner, AddressText(TextAddressBook), PSH_NOAPPLYNOW, false);
    sheet.addPage(new AddressDialog(&sheet, *shared, false, startId, allowAddDelete));
    sheet.run(1);
    return sheet.allAccepted() != 0;
}
