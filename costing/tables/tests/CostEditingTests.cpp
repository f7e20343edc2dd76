// The cost editors' decisions without a window: record numbers when a record moves or goes, the order
// dialog's list, the record and rate pickers' entries, the material pricing rules, the cost view choices,
// the partial copies, the numbered entry pages' duplicate check, and the notes file with its older import.

#include "CostTablesKit.h"

#include "costing/tables/CostRecordDialogs.h"
#include "costing/tables/CostRecordOrdering.h"
#include "costing/tables/CostRecordsPage.h"
#include "costing/tables/CostSettingsPages.h"
#include "costing/tables/EntryListPages.h"
#include "foundation/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace costtablestest;
using testkit::Messages;

namespace {

using CostEditingTest = CostTablesTest;

// Standard strings let a whole list be compared at once, with a readable message when it differs.
std::vector<std::string> Texts(const std::vector<PickerEntry>& entries)
{
    std::vector<std::string> out;
    for (const PickerEntry& entry : entries)
        out.push_back(entry.text.c_str());
    return out;
}

// Keeps the order of the entries, so position i here belongs to position i of Texts().
std::vector<int> Data(const std::vector<PickerEntry>& entries)
{
    std::vector<int> out;
    for (const PickerEntry& entry : entries)
        out.push_back(entry.data);
    return out;
}

// Records 1 to 4 (in slots 1 to 4): the dialog moves one, the page deletes one; the answer decides.
TEST_F(CostEditingTest, RecordNumbersFollowAMoveOrADeleteAsAnswered)
{
    struct Case {
        const char* what;
        bool move;          // else delete
        int slot;
        int newNumber;
        int answer;
        // Read by slot from slot 1, so a renumbering shows as changed values in unchanged places.
        std::vector<int> expected;   // numbers by slot, -1 empty
        int questions;
    };
    // Moving 4 to 2 with Yes pushes 2 and 3 up by one, so slots 1 to 4 read 1, 3, 4, 2; with No
    // only the edited record changes and 2 occurs twice. Moving 1 to 3 pulls 2 and 3 down instead.
    // Deleting 2 empties its slot, and the second question closes the gap, turning 3 and 4 into 2
    // and 3. Deleting 4 leaves no higher number to close up, so the second question is not asked.
    const Case cases[] = {
        {"4 to 2, Yes", true, 4, 2, IDYES, {1, 3, 4, 2}, 1},
        {"4 to 2, No", true, 4, 2, IDNO, {1, 2, 3, 2}, 1},
        {"1 to 3, Yes", true, 1, 3, IDYES, {3, 1, 2, 4}, 1},
        {"unchanged number", true, 2, 2, IDYES, {1, 2, 3, 4}, 0},
        {"delete 2, Yes", false, 2, 0, IDYES, {1, -1, 2, 3}, 2},
        {"delete 2, refused", false, 2, 0, IDNO, {1, 2, 3, 4}, 1},
        {"delete 4 asks once", false, 4, 0, IDYES, {1, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        costs().reset();
        addRecords({1, 2, 3, 4});
        // The same answer goes to every question of a case; "delete 2, Yes" therefore agrees both
        // to the deletion and to the renumbering.
        Messages answers(c.answer);
        if (c.move) {
            // A copy is edited because commit() takes the stored record and the edited one side by
            // side, with the old number still in the first.
            CostRecord edited = *costs().record(c.slot, true);
            edited.number = c.newNumber;
            CostRecordDialog::commit(costs(), *costs().record(c.slot, true), edited, c.slot);
        } else {
            CostRecordsPage::removeRecord(costs(), c.slot);
        }
        EXPECT_EQ(numbers(), c.expected);
        EXPECT_EQ(int(Messages::shown().size()), c.questions);
    }
}

TEST_F(CostEditingTest, NoRenumberingQuestionWhenTheNumbersHadAGap)
{
    addRecords({1, 2, 5});
    Messages answers(IDYES);
    // Yes would be given to a renumbering question too, so the unchanged 2 and 5 show that none
    // was asked.
    CostRecordsPage::removeRecord(costs(), 1);
    EXPECT_EQ(numbers(), (std::vector<int>{-1, 2, 5}));
    EXPECT_EQ(Messages::shown().size(), 1u);   // the delete question only
}

TEST_F(CostEditingTest, TheOrderDialogKeepsEverySlotAndEmptySlotsEmpty)
{
    addRecords({3, 1, 2, 4});
    // Slots 1, 3 and 4 remain, with numbers 3, 2 and 4.
    costs().remove(2);                       // slot 2 (number 1) empty
    CostRecordOrder order(costs());
    ASSERT_EQ(order.count(), 3);
    // The dialog lists by number and counts afresh from 1, while the names still tell the old
    // numbers: R2 from slot 3 comes first. The entries are built here only to pass the texts
    // through Texts().
    EXPECT_EQ(Texts({{order.texts()[0], 0}, {order.texts()[1], 0}, {order.texts()[2], 0}}),
              (std::vector<std::string>{"1) R2", "2) R3", "3) R4"}));
    // The first row cannot go up nor the last one down, and the order stays as it was.
    EXPECT_FALSE(order.moveUp(0));
    EXPECT_FALSE(order.moveDown(2));
    EXPECT_TRUE(order.moveDown(0));          // R3, R2, R4
    order.apply(costs());
    // The new places become the numbers, but the records stay in their slots: R3 is first and
    // gives slot 1 the number 1, R2 gives slot 3 the number 2, R4 gives slot 4 the number 3. Slot
    // 2 stays empty.
    EXPECT_EQ(numbers(), (std::vector<int>{1, -1, 2, 3}));
    EXPECT_STREQ(costs().record(1, true)->name.c_str(), "R3");
    EXPECT_STREQ(costs().record(3, true)->name.c_str(), "R2");
}

TEST_F(CostEditingTest, RecordPickerListsByNumberOrByNameWithItsExtras)
{
    addRecords({2, 1, 3});
    // Only a record with a group name of its own shows it in brackets.
    costs().record(3, true)->groupName = "Other shop";
    std::vector<PickerEntry> entries = CostRecordEntries(costs(), true, true, true);
    EXPECT_EQ(Texts(entries), (std::vector<std::string>{TheDictionary().text(38), " 1) R1", " 2) R2",
                                                        " 3) R3 (Other shop)", TheDictionary().text(4092),
                                                        TheDictionary().text(3212)}));
    // The data are slots, not numbers: record number 1 is in slot 2, so 2 comes before 1. The
    // entries that are not records carry 0, -2 and -1.
    EXPECT_EQ(Data(entries), (std::vector<int>{0, 2, 1, 3, -2, -1}));

    // One record without a number: all by name, natural order ignoring case, without numbers.
    costs().record(1, true)->number = 0;
    costs().record(1, true)->name = "item 10";
    costs().record(2, true)->name = "Item 9";
    entries = CostRecordEntries(costs(), false, false, false);
    // Natural order puts 9 before 10, where plain text order would compare "1" with "9" and
    // reverse them.
    EXPECT_EQ(Texts(entries), (std::vector<std::string>{"Item 9", "item 10", "R3 (Other shop)"}));
    EXPECT_EQ(Data(entries), (std::vector<int>{2, 1, 3}));
}

TEST_F(CostEditingTest, RatePickerSortsByValueThenNameAndMarksTheFirstSlot)
{
    // Slots 0 and 1 get the same value so that the name has to decide between them.
    costs().fabricationRate(0)->value = 40;
    costs().fabricationRate(1)->value = 40;
    costs().fabricationRate(1)->name = "Assembly";
    costs().fabricationRate(2)->value = 10;
    costs().fabricationRate(3)->value = 50;
    costs().fabricationRate(0)->name = "Bench";
    // Slots 0 to 3 are taken from the start, so the first added rate gets slot 4.
    EXPECT_EQ(costs().addFabricationRate("Welding", 50), 4);
    EXPECT_EQ(costs().addFabricationRate("Folding", 5), 5);
    EXPECT_EQ(costs().addFabricationRate("Spot welding", 7), 6);
    // The slots behind it do not move up: "Spot welding" is still slot 6 below.
    costs().removeFabricationRate(5);                     // slot 5 empty
    const std::vector<PickerEntry> entries = HourlyRateEntries(costs(), FabricationRates, false);
    // The name of slot 3 is not set in this test, and it ties with "Welding" at 50. The expected
    // order of the two is therefore worked out from the name itself.
    const std::string third = costs().fabricationRateName(3).c_str();
    // By value this is 7, 10, 40, 40, 50, 50, with "Assembly" before "Bench" at 40. The star marks
    // slot 0 wherever sorting puts it.
    EXPECT_EQ(Texts(entries), (std::vector<std::string>{"Spot welding", costs().fabricationRateName(2).c_str(),
                                                        "Assembly", "Bench*", third < "Welding" ? third : "Welding",
                                                        third < "Welding" ? "Welding" : third}));
    EXPECT_EQ(Data(entries)[0], 6);
    EXPECT_EQ(Data(entries)[3], 0);
    // A cell naming user slot 6 shows that rate; an empty or missing slot shows nothing.
    EXPECT_STREQ(HourlyRateName(costs(), FabricationRates, 6).c_str(), "Spot welding");
    EXPECT_STREQ(HourlyRateName(costs(), FabricationRates, 5).c_str(), "");
    EXPECT_STREQ(HourlyRateName(costs(), InstallationRates, 40).c_str(), "");
    const std::vector<PickerEntry> valued = HourlyRateEntries(costs(), FabricationRates, true);
    // Only the start of the value is checked, so the test does not depend on how the rest is
    // formatted.
    EXPECT_NE(std::string(valued[0].text.c_str()).find("Spot welding (7"), std::string::npos);
}

TEST_F(CostEditingTest, BuiltInRatesAreNotDeleted)
{
    Messages answers(IDYES);
    // The deletion is confirmed first and refused afterwards, which is why a second message is
    // expected although the answer was Yes.
    EXPECT_EQ(CostRecordsPage::removeRate(costs(), InstallationRates, 3), 0);
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[1].text, TheDictionary().text(4507));
    const int slot = costs().addInstallationRate("Crane", 80);
    EXPECT_EQ(CostRecordsPage::removeRate(costs(), InstallationRates, slot), 1);
    // The added rate was in the last slot, so the count falls back to the four built-in ones.
    EXPECT_EQ(costs().installationRateSlots(), 4);
}

TEST_F(CostEditingTest, MaterialPricingRules)
{
    struct Case {
        int pricing;
        int areaRule;
        bool may;
        bool band, extras, allowance, reduction;
        int extrasAfter;
    };
    // The band button depends on pricing 1 or 2 alone. The extras group needs pricing 2, and the
    // switch behind it is cleared under the other two. Area rule 1 opens the allowance edit and 0
    // the reduction edit. In the last row the missing right closes the edits and the group but
    // does not clear the switch.
    const Case cases[] = {
        {0, 1, true, false, false, true, false, 0},
        {1, 0, true, true, false, false, true, 0},
        {2, 1, true, true, true, true, false, 1},
        {2, 1, false, true, false, false, false, 1},   // read-only, the band dialog still opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pricing * 10 + c.areaRule);
        costs().materialPricing = c.pricing;
        costs().areaRule = c.areaRule;
        // Set again for each case, so that a result of 0 shows the rule cleared it.
        costs().weightBandIncludesExtras = 1;
        const MaterialPricingRules rules = ApplyMaterialPricingRules(costs(), c.may);
        EXPECT_EQ(rules.bandButton, c.band);
        EXPECT_EQ(rules.extrasGroup, c.extras);
        EXPECT_EQ(rules.allowanceEdit, c.allowance);
        EXPECT_EQ(rules.reductionEdit, c.reduction);
        EXPECT_EQ(costs().weightBandIncludesExtras, c.extrasAfter);
    }
    // A page only opened (no click on a rule) keeps the stored switch.
    costs().materialPricing = 1;
    costs().weightBandIncludesExtras = 1;
    // The last argument says that no rule was clicked. Pricing 1 cleared the switch in the table
    // above, but here it must survive.
    EXPECT_TRUE(ApplyMaterialPricingRules(costs(), true, false).bandButton);
    EXPECT_EQ(costs().weightBandIncludesExtras, 1);
}

TEST_F(CostEditingTest, TheSecondCostViewFollowsTheFirst)
{
    struct Case {
        int chosen, stored, view2Before;
        std::vector<int> offered;
        int view2After;
    };
    // The stored choice decides whether the second view is kept. Where chosen and stored differ,
    // as in 1 against 2, the second view becomes the first one offered, here 2. Where they are
    // equal it stays, even if it is not among those offered, as in the case 2, 2, 2.
    const Case cases[] = {
        {-1, -1, 2, {-1}, 2},  {1, 2, 0, {2, 0}, 2},  {1, 1, 0, {2, 0}, 0},
        {2, 1, 2, {1}, 1},     {2, 2, 2, {1}, 2},     {0, 1, 2, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen * 10 + c.stored);
        int view2 = c.view2Before;
        EXPECT_EQ(Data(ItemCostViewSecondChoices(c.chosen, c.stored, view2)), c.offered);
        EXPECT_EQ(view2, c.view2After);
    }
}

TEST_F(CostEditingTest, PartialCopiesTakeTheirOwnFieldsOnly)
{
    // The source gets a distinct value in each group of fields, so a copy that takes too much
    // shows up in the destination.
    CostTable other;
    other.reset();
    other.materialPricing = 1;
    other.priceBands.insertList(-1);
    other.finalMarkupPercent = 12;
    other.splitMarkupMode = 1;
    other.equivalentLengthFlag[2] = 1;
    other.rateItemsEnabled = 1;
    other.itemCostView = 2;
    other.cuttingSpeed = 300;
    other.addFabricationRate("Laser", 90);
    other.addNew();

    costs().copyMaterialPricing(other);
    EXPECT_EQ(costs().materialPricing, 1);
    EXPECT_EQ(costs().priceBands.listCount(), 1);
    // The checks alternate: after each copy the next group must still have its starting value, 0
    // or -1, before its own copy brings it over.
    EXPECT_EQ(costs().finalMarkupPercent, 0);
    costs().copyMarkups(other);
    EXPECT_EQ(costs().finalMarkupPercent, 12);
    EXPECT_EQ(costs().splitMarkupMode, 1);
    EXPECT_EQ(costs().equivalentLengthFlag[2], 0);
    costs().copyEquivalentLengths(other);
    EXPECT_EQ(costs().equivalentLengthFlag[2], 1);
    EXPECT_EQ(costs().rateItemsEnabled, 1);
    EXPECT_EQ(costs().itemCostView, -1);
    costs().copyItemCostView(other);
    EXPECT_EQ(costs().itemCostView, 2);
    EXPECT_EQ(costs().recordSlots(), 0);
    costs().copyRecordsAndRates(other);
    // The records come together with the rates and the cutting speed.
    EXPECT_EQ(costs().recordSlots(), 1);
    EXPECT_STREQ(costs().fabricationRateName(4).c_str(), "Laser");
    EXPECT_EQ(costs().cuttingSpeed, 300);
    // Deep: the copy's records and rates are its own.
    other.fabricationRate(4)->name = "Plasma";
    EXPECT_STREQ(costs().fabricationRateName(4).c_str(), "Laser");
}

TEST_F(CostEditingTest, RepeatedEntryNumbersAreFound)
{
    NumberedEntryList list;
    EXPECT_EQ(EntryListPageBase::firstRepeatedNumber(list), -1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.entryAt(list.addNew("A", 1)).number, 2);    // an empty first list starts at 2
    list.addNew("B", 1);
    EXPECT_EQ(EntryListPageBase::firstRepeatedNumber(list), -1);
    list.entryPointer(1)->number = 2;
    // The result is the position of the second entry with the number, not the number itself, which
    // is 2.
    EXPECT_EQ(EntryListPageBase::firstRepeatedNumber(list), 1);
    EXPECT_TRUE(list.removeAt(0));
    // Position 5 is past the end; the list is left as it is and the call reports false.
    EXPECT_FALSE(list.removeAt(5));
    EXPECT_EQ(EntryListPageBase::firstRepeatedNumber(list), -1);

    NumberedEntryList reserved;
    reserved.setName(1, "Built in");
    reserved.setName(7, "Also built in");
    // New numbers start above the second argument: 100 gives 101, although the highest number in
    // use is 7.
    EXPECT_EQ(reserved.entryAt(reserved.addNew("Mine", 100)).number, 101);
}

// ------------------------------------------------------------------------------------------------
// Notes

TEST_F(CostEditingTest, NoteInfRecordsComeInOrderAndTheBoxCountsThem)
{
    useNoteInf("three.inf");
    // Withdrawn before the load, because a successful import is otherwise saved at once as the new
    // notes file.
    withoutRight2();
    EXPECT_EQ(notes().load(0), 1);
    ASSERT_EQ(notes().count(), 3);
    EXPECT_STREQ(notes().note(0).c_str(), "Seal all joints");
    EXPECT_STREQ(notes().note(1).c_str(), "Galvanised");
    EXPECT_STREQ(notes().note(2).c_str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");   // the full 30 characters
    // One message reports the import, with the number of notes in front of the text.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, std::string("3 ") + TheDictionary().text(1392));
    EXPECT_EQ(messages.shown()[0].caption, TheDictionary().text(1393));
    EXPECT_FALSE(exists("Notes.BRX"));   // this user may not save it

    // Loaded again from the older file: the same three notes, not six.
    EXPECT_EQ(notes().load(0), 1);
    EXPECT_EQ(notes().count(), 3);
}

TEST_F(CostEditingTest, AnImportIsSavedForAUserWhoMay)
{
    useNoteInf("three.inf");
    EXPECT_EQ(notes().load(0), 1);
    EXPECT_TRUE(exists("Notes.BRX"));
    // With the older file gone, the three notes read next can only come from the file the import
    // saved.
    DeleteFileA(path("Note.inf").c_str());
    NoteTable again;
    again.fileName = NoteTable::FileName;
    EXPECT_EQ(again.load(1), 1);
    EXPECT_EQ(again.count(), 3);
}

TEST_F(CostEditingTest, DamagedOrOddNoteInfFiles)
{
    struct Case {
        const char* fixture;
        // Empty stands for a file that is refused, not for one that holds no notes.
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"short.inf", {}},
        {"long.inf", {"Seal all joints", "Galvanised", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"}},
        {"odd.inf", {std::string(30, 'X'), "Cap"}},
    };
    // No case can then save a Notes.BRX that the next case would load in place of its fixture.
    withoutRight2();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        useNoteInf(c.fixture);
        NoteTable table;
        // Tells the two outcomes apart: a refused file must leave this note alone, and an accepted
        // one must replace it.
        table.add("kept");
        table.fileName = NoteTable::FileName;
        const int got = table.load(0);
        EXPECT_EQ(got, c.notes.empty() ? 0 : 1);
        std::vector<std::string> read;
        for (int i = 0; i < table.count(); ++i)
            read.push_back(table.note(i).c_str());
        EXPECT_EQ(read, c.notes.empty() ? std::vector<std::string>{"kept"} : c.notes);
    }
}

TEST_F(CostEditingTest, NotesFileRoundTripsByteForByteAndMissingNotesAreNamed)
{
    notes().add("Seal all joints");
    // The empty note must keep its place, so three notes are expected back and not two.
    notes().add("");
    notes().add("Galvanised");
    ASSERT_EQ(notes().save(), 1);
    // The first file is kept as bytes and compared with the one written from the notes read back,
    // so a change in the format shows even if the texts survive.
    const std::string first = dbtest::ReadBytes(path("Notes.BRX").c_str());
    NoteTable reread;
    reread.fileName = NoteTable::FileName;
    ASSERT_EQ(reread.load(1), 1);
    EXPECT_EQ(reread.count(), 3);
    ASSERT_EQ(reread.save(), 1);
    EXPECT_EQ(dbtest::ReadBytes(path("Notes.BRX").c_str()), first);

    // An index before the first note or just past the last gives a fixed text in place of a note.
    EXPECT_STREQ(reread.note(-1).c_str(), TheDictionary().text(162));
    EXPECT_STREQ(reread.note(3).c_str(), TheDictionary().text(162));
    // No file name (the cost table's notes): neither loaded nor saved on their own.
    NoteTable embedded;
    EXPECT_EQ(embedded.load(1), 0);
    EXPECT_EQ(embedded.save(), 0);
    // Without right 2 nothing is written.
    withoutRight2();
    // This table saved without trouble above, so the right is the only thing that differs.
    EXPECT_EQ(reread.save(), 0);
}

}  // namespace
