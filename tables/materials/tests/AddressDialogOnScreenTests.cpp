// The address dialog on the test display: the book form on an empty book, deleting the only address,
// read-only without the right to change tables, adding a name the book holds in other capitals, and taking
// an address from the book.

#include "tables/materials/tests/MaterialPageKit.h"

#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "framework/tests/ModalScript.h"
#include "tables/materials/AddressDialog.h"

#include <functional>

namespace {

// Each test collects its findings in local variables while the page stands and checks most of them
// after the sheet has closed. The shared book is the database's own, so a test can also see
// whether a cancelled page left it alone.
struct AddressDialogOnScreenTest : materialtest::OnScreenPageTest<RegisterAddressBook> {
    AddressBook& shared() { return *AddressBookOf(*db); }
    // A control that does not exist also reads as off, since a null window is not enabled. Checks
    // for "off" therefore pair well with one that finds a control on.
    static bool on(Window* page, int id) { return IsWindowEnabled(GetDlgItem(page->handle(), id)) != 0; }
    static bool readOnlyItem(Window* page, int id)
    {
        // A read-only edit field is still an enabled window, so on() cannot tell it from an
        // editable one; the style bit can.
        return (GetWindowLongA(GetDlgItem(page->handle(), id), GWL_STYLE) & ES_READONLY) != 0;
    }
    // Runs the page in its sheet; the step sees the page once it stands, then the sheet is cancelled.
    void runPage(PropertySheet& sheet, AddressDialog* page, const std::function<void()>& step, const char* shot)
    {
        // The first script step waits until the page has its window. The second runs the caller's
        // checks and then takes the picture, which shows the state those checks left behind. The
        // last one cancels the sheet.
        sheet.addPage(page);
        ModalScript script;
        script.then([&] { return page->handle() != nullptr; })
            .then([&] {
                step();
                SaveScreenshot(shot);
                return true;
            })
            .then([&] {
                // A close question, if any, lets the dialog go.
                testkit::Messages closing(AnswerYes);
                sheet.pressButton(PSBTN_CANCEL);
                return true;
            });
        // Started before run(), which does not return until the sheet has closed; the steps do
        // their work inside that call.
        script.start();
        sheet.run(1);
        // Without this check a script that stalled would show up only as flags still at their
        // starting values.
        EXPECT_TRUE(script.finished()) << shot;
    }
};

} // namespace

TEST_F(AddressDialogOnScreenTest, EmptyBookOffersOnlyNewAndDeletingTheLastLeavesNone)
{
    PropertySheet sheet(host, "Addresses", PSH_NOAPPLYNOW, false);
    auto* page = new AddressDialog(&sheet, shared(), false, 0, true);
    bool onlyNew = false, editsOff = false, none = false;
    int nextAfterDelete = 0, idAfterNew = 0;
    runPage(sheet, page, [&] {
        // Looked at before New is pressed, while the book is still empty; the press below changes
        // which buttons are on.
        onlyNew = on(page, AddressDialog::NewId) && !on(page, AddressDialog::DeleteId)
            && !on(page, AddressDialog::PreviousId) && !on(page, AddressDialog::NextId);
        editsOff = !on(page, 3057) && !on(page, AddressDialog::ValueId);
        // SendMessageA returns after the page has handled the command, so the new id can be read
        // on the next line without waiting.
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AddressDialog::NewId, BN_CLICKED), 0);
        idAfterNew = page->shownId();
        EXPECT_TRUE(on(page, AddressDialog::DeleteId));
        EXPECT_TRUE(on(page, 3057)) << "the new address can be edited";
        // Set up after New was pressed, so the count of one question belongs to the deletion.
        testkit::Messages yes(AnswerYes);
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AddressDialog::DeleteId, BN_CLICKED), 0);
        EXPECT_EQ(yes.count(), 1u) << "delete asks first";
        none = page->workingBook().count() == 0 && page->shownId() == 0;
        nextAfterDelete = page->workingBook().nextId;
    }, "address-book-empty");
    EXPECT_TRUE(onlyNew) << "an empty book offers only new";
    EXPECT_TRUE(editsOff);
    EXPECT_EQ(idAfterNew, 1);
    EXPECT_TRUE(none) << "no address shown after deleting the only one";
    // Deleting the only address, id 1, brings the next id in the working book back to 1, so the
    // number is free to be used again.
    EXPECT_EQ(nextAfterDelete, 1);
}

TEST_F(AddressDialogOnScreenTest, WithoutTheRightTheBookOpensReadOnly)
{
    shared().add()->name.assign("Acme Ducts");
    // Takes away a single right and leaves the rest, before the page is made. The page is still
    // asked for editing, so the read-only state must come from the missing right.
    TheUser().rights = RightsAll & ~unsigned(RightChangeShared);
    PropertySheet sheet(host, "Addresses", PSH_NOAPPLYNOW, false);
    auto* page = new AddressDialog(&sheet, shared(), false, 0, true);
    bool readOnly = false, fieldsLocked = false, noNew = false;
    runPage(sheet, page, [&] {
        readOnly = page->isReadOnly();
        fieldsLocked = readOnlyItem(page, 3057) && readOnlyItem(page, 3321);
        noNew = !on(page, AddressDialog::NewId) && !on(page, AddressDialog::DeleteId);
        // Called directly, past the disabled button: the method itself has to refuse with a null
        // pointer, and the shared book must still count one address at the end.
        EXPECT_EQ(page->addAddress(), nullptr);
    }, "address-book-read-only");
    EXPECT_TRUE(readOnly) << "asked for editing, opened read-only";
    EXPECT_TRUE(fieldsLocked);
    EXPECT_TRUE(noNew);
    EXPECT_EQ(shared().count(), 1);
}

// Here the page edits one address that belongs to no book. It works on a copy held as the only
// entry of its working book, at position 0, and the shared book serves for the name check and as
// the source to take from.
TEST_F(AddressDialogOnScreenTest, SingleFormAddsOnlyNewNamesAndTakesTheBooksId)
{
    Address* held = shared().add();
    held->name.assign("Acme Ducts");
    held->text1.assign("from the book");
    Address edited;
    edited.name.assign("ACME DUCTS");
    PropertySheet sheet(host, "Job", PSH_NOAPPLYNOW, false);
    auto* page = new AddressDialog(&sheet, edited, "Customer", false);
    bool refused = false, singleLook = false;
    int takenId = -1;
    runPage(sheet, page, [&] {
        const bool nameShown = IsWindowVisible(GetDlgItem(page->handle(), AddressDialog::NameId));
        const bool listHidden = !IsWindowVisible(GetDlgItem(page->handle(), AddressDialog::NameListId));
        const bool buttons = on(page, AddressDialog::AddToBookId) && on(page, AddressDialog::TakeId);
        EXPECT_TRUE(nameShown);
        EXPECT_TRUE(listHidden);
        EXPECT_TRUE(buttons);
        singleLook = nameShown && listHidden && buttons;
        testkit::Messages told(AnswerYes);
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AddressDialog::AddToBookId, BN_CLICKED), 0);
        // The count is tested first, so told[0] is read only when a message exists. The message
        // has to carry both the dictionary text and the name as typed, and the shared book must
        // still have one address.
        refused = told.count() == 1 && told[0].text.find(TheDictionary().text(4137)) != std::string::npos
            && told[0].text.find("ACME DUCTS") != std::string::npos && shared().count() == 1;
        // Copies the held address over the working one, id included. The text "from the book"
        // shows that more than the id came across.
        EXPECT_TRUE(page->takeFromBook(*held));
        takenId = page->workingBook().at(0)->id;
        EXPECT_STREQ(page->workingBook().at(0)->text1.c_str(), "from the book");
    }, "address-single-form");
    EXPECT_TRUE(singleLook);
    EXPECT_TRUE(refused) << "a name the book holds in other capitals is refused";
    EXPECT_EQ(takenId, held->id) << "taking from the book replaces the id";
    // The id was taken into the working copy alone, so cancelling leaves the target at the 0 it
    // began with.
    EXPECT_EQ(edited.id, 0) << "cancelled: the target keeps its own";
}

// Runs a script of its own instead of runPage, because the sheet is cancelled twice: the first
// time answered with No, the second with Yes.
TEST_F(AddressDialogOnScreenTest, ARenameInPlaceIsAskedAboutBeforeItIsDropped)
{
    shared().add()->name.assign("Acme");
    PropertySheet sheet(host, "Addresses", PSH_NOAPPLYNOW, false);
    auto* page = new AddressDialog(&sheet, shared(), false, 0, true);
    sheet.addPage(page);
    bool renamed = false, keptOpen = false, askedToClose = false;
    ModalScript script;
    script.then([&] { return page->handle() != nullptr; })
        .then([&] {
            // The new text is set from outside as if typed. The next lines expect the working
            // address and the list's entry to have followed by the time this call returns.
            SetWindowTextA(page->nameList()->handle(), "Acme Ducts Ltd");
            renamed = page->changed() && page->workingBook().at(0)->name.equals(String("Acme Ducts Ltd"))
                && page->nameList()->itemText(0).equals(String("Acme Ducts Ltd"));
            testkit::Messages no(AnswerNo);
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        })
        .then([&] {
            // The messages are read through the static list because the object that answered No
            // ended with the previous step. The loop accepts the close question anywhere among
            // them.
            for (const testkit::Messages::Shown& shown : testkit::Messages::shown())
                askedToClose = askedToClose || shown.text == TheDictionary().text(4381);
            keptOpen = page->handle() != nullptr && IsWindowVisible(sheet.handle());
            // The answer has to be Yes this time, or the sheet would stay open and run() would not
            // return.
            testkit::Messages yes(AnswerYes);
            sheet.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(renamed) << "a name typed into the list renames the shown address";
    EXPECT_TRUE(askedToClose);
    EXPECT_TRUE(keptOpen) << "No keeps the dialog open";
    EXPECT_STREQ(shared().at(0)->name.c_str(), "Acme") << "the book keeps its own";
}

TEST_F(AddressDialogOnScreenTest, PreviousAndNextWalkTheIds)
{
    // The ids are deliberately not in book order. The page opens on 5, which stands last, so a
    // walk by position would find nothing after it, while a walk by id finds 7 after and 3 before.
    for (int id : {3, 7, 5}) {
        Address* address = shared().add();
        address->id = id;
        address->name.format("Address %i", id);
    }
    // The ids were set by hand after add(), so the next id is brought into line with the highest
    // one.
    shared().recomputeNextId();
    PropertySheet sheet(host, "Addresses", PSH_NOAPPLYNOW, false);
    auto* page = new AddressDialog(&sheet, shared(), false, 5, true);
    bool bothOn = false, lastNextOff = false;
    int afterNext = 0, afterTwoPrevious = 0;
    std::string idShown;
    runPage(sheet, page, [&] {
        bothOn = on(page, AddressDialog::PreviousId) && on(page, AddressDialog::NextId);
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AddressDialog::NextId, BN_CLICKED), 0);
        afterNext = page->shownId();
        lastNextOff = !on(page, AddressDialog::NextId);
        char text[16] = {};
        // Reads the number the user sees, as a check apart from shownId(), which answers from the
        // page's own state.
        GetDlgItemTextA(page->handle(), AddressDialog::IdTextId, text, sizeof text);
        idShown = text;
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AddressDialog::PreviousId, BN_CLICKED), 0);
        // Two steps back from 7 pass through 5 and end on 3, the lowest id.
        SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AddressDialog::PreviousId, BN_CLICKED), 0);
        afterTwoPrevious = page->shownId();
    }, "address-book-walk");
    EXPECT_TRUE(bothOn);
    EXPECT_EQ(afterNext, 7);
    EXPECT_TRUE(lastNextOff) << "nothing after the highest id";
    EXPECT_EQ(idShown, "7");
    EXPECT_EQ(afterTwoPrevious, 3);
}
