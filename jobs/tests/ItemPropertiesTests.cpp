// The window-free cores of the item and job dialogs: the several-items gather and write-back, the job
// name rules, item numbering, the revision summary and the job totals file.

#include "jobs/tests/JobRecordKit.h"

#include <algorithm>

#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "database/ReportField.h"
#include "database/tests/ReportFieldKit.h"
#include "database/Setup.h"
#include "jobs/ItemMultiEdit.h"
#include "jobs/ItemNumbering.h"
#include "jobs/ItemPageRules.h"
#include "jobs/Job.h"
#include "jobs/JobNameRules.h"
#include "jobs/JobTotals.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"

namespace jobtest {
namespace {

using Items = std::vector<std::unique_ptr<JobItem>>;

// The pointers do not own the items, so the vector they come from must outlive the edit built on
// them.
std::vector<JobItem*> Pointers(const Items& items)
{
    std::vector<JobItem*> out;
    for (const auto& item : items)
        out.push_back(item.get());
    return out;
}

// A developed item with one part of its own material and a first end of the shape.
std::unique_ptr<JobItem> DevelopedItem(int quantity, int endShape = 1, bool withItemObject = true)
{
    auto item = std::make_unique<JobItem>();
    item->mode = 1;
    item->quantity = quantity;
    item->material = 1;
    item->gauge = 2;
    item->orderNumber = "ORD";
    // The part repeats the item's pair, material 1 and gauge 2, and takes the item's quantity,
    // from which its remaining count starts.
    item->parts.insertAt(new JobPart(item.get(), RectanglePart(400, 300), 1, 2, 1, quantity, 0));
    item->connectors.insertAt(new ConnectorReference(1, "Inlet", endShape, 1));
    item->connectors.at(0)->endWidth = 400;
    // An end of shape 2 has one measure, so its depth is 0; other shapes here measure 400 by 300.
    item->connectors.at(0)->endDepth = endShape == 2 ? 0 : 300;
    if (withItemObject)
        item->setItem(RoundStraight().release());
    return item;
}

class ItemPropertiesTest : public JobRecordTest {};

TEST_F(ItemPropertiesTest, MixedQuantitiesStayMixedAndUntouched)
{
    Items items;
    items.push_back(DevelopedItem(2));
    items.push_back(DevelopedItem(3));
    // An empty field list stands for the default fields. With quantities 2 and 3 the field is not
    // common, the working item holds the MixedQuantity marker, and the right to edit the quantity
    // is withdrawn.
    ItemMultiEdit edit(Pointers(items), EditEverything, {});
    ASSERT_NE(edit.field(29), nullptr);
    EXPECT_EQ(edit.field(29)->common, 0);
    EXPECT_EQ(edit.working().quantity, MixedQuantity);
    EXPECT_EQ(edit.permissions() & EditQuantity, 0u);
    EXPECT_EQ(edit.field(5)->common, 1) << "both items are of material 1, gauge 2";

    // Nothing was typed, so this apply must not write the marker into the items as if it were a
    // number.
    edit.apply(nullptr);
    EXPECT_EQ(items[0]->quantity, 2);
    EXPECT_EQ(items[1]->quantity, 3);
    EXPECT_EQ(items[0]->parts.at(0)->remaining, 2) << "the counts to nest follow nothing";
    EXPECT_EQ(items[1]->parts.at(0)->remaining, 3);

    // A common quantity typed in changes each item by its own difference, parts too.
    edit.working().quantity = 4;
    // The same edit is applied a second time. The first item goes up by 2 and the second by 1, and
    // the parts' remaining counts move by the same amounts, from 2 and 3 to 4.
    edit.apply(nullptr);
    EXPECT_EQ(items[0]->quantity, 4);
    EXPECT_EQ(items[1]->quantity, 4);
    EXPECT_EQ(items[1]->parts.at(0)->remaining, 4);
}

TEST_F(ItemPropertiesTest, SizeFieldsFollowTheItemObjectAndTheEndShape)
{
    const std::vector<int> withSizes = {29, 26, 27, 146};
    // The first item always has an end of shape 2, and the rows vary the second. Fields 26 and 146
    // need an item object in both items; field 27 also needs an end that is not of shape 2, so two
    // round items switch it off.
    struct Case {
        const char* what;
        bool secondHasItemObject;
        int secondShape;
        bool sizesEnabled;
        bool field27Enabled;
    } cases[] = {
        {"an item without item object", false, 1, false, false},
        {"two round items", true, 2, true, false},
        {"a round and a rectangular item", true, 1, true, true},
    };
    for (const Case& c : cases) {
        Items items;
        items.push_back(DevelopedItem(1, 2));
        items.push_back(DevelopedItem(1, c.secondShape, c.secondHasItemObject));
        ItemMultiEdit edit(Pointers(items), EditEverything, withSizes);
        EXPECT_EQ(edit.field(26)->enabled != 0, c.sizesEnabled) << c.what;
        EXPECT_EQ(edit.field(146)->enabled != 0, c.sizesEnabled) << c.what;
        EXPECT_EQ(edit.field(27)->enabled != 0, c.field27Enabled) << c.what;
        if (c.secondShape == 2) {
            // With both ends of shape 2 there is no second measure to show, and the working item
            // holds a marker in its place.
            EXPECT_EQ(edit.working().parameterValues[1], NoSecondOffset) << c.what;
        }
    }

    // Disabled sizes are never applied, whatever the working item holds.
    Items items;
    items.push_back(DevelopedItem(1, 1));
    items.push_back(DevelopedItem(1, 1, false));
    ItemMultiEdit edit(Pointers(items), EditEverything, withSizes);
    // The value is read from the first item, which has an item object. The second has none, and
    // that alone keeps the 777s away from the first as well.
    const double before = items[0]->item->parameterValue(0);
    edit.working().parameterValues = {777, 777, 777};
    edit.apply(nullptr);
    EXPECT_EQ(items[0]->item->parameterValue(0), before);
}

TEST_F(ItemPropertiesTest, NestedMaterialIsWithdrawnAndKept)
{
    Items items;
    items.push_back(DevelopedItem(2));
    items.push_back(DevelopedItem(2));
    items[1]->parts.at(0)->placed = 1; // a piece of material 1, gauge 2 lies on a sheet
    ItemMultiEdit edit(Pointers(items), EditEverything, {});
    // One placed piece in one of the items is enough to withdraw the material from the whole
    // selection, the untouched first item included.
    EXPECT_EQ(edit.permissions() & EditMaterial, 0u);
    EXPECT_EQ(edit.field(5)->enabled, 0);
    EXPECT_EQ(edit.field(386)->enabled, 0);
    EXPECT_EQ(edit.permissions() & EditUnnestedOnly, 0u);
    // The working item is changed behind the disabled fields' back: apply has to hold to the
    // narrowed permissions and not rely on the form.
    edit.working().material = 3;
    edit.working().gauge = 0;
    edit.apply(nullptr);
    EXPECT_EQ(items[0]->material, 1);
    EXPECT_EQ(items[1]->parts.at(0)->material, 1);

    // The one-item dialog narrows the same way.
    EXPECT_EQ(NarrowOneItemPermissions(*items[1], EditEverything) & (EditMaterial | EditUnnestedOnly), 0u);
    // The first item has nothing placed, so its permissions come back exactly as they were given.
    EXPECT_EQ(NarrowOneItemPermissions(*items[0], EditEverything), EditEverything);

    // Free items take a new material with their parts, chosen by hand.
    items[1]->parts.at(0)->placed = 0;
    // A new edit is built after the piece is taken off the sheet, so that its fields and
    // permissions are worked out from the items as they are now.
    ItemMultiEdit free(Pointers(items), EditEverything, {});
    ASSERT_EQ(free.field(5)->enabled, 1);
    free.working().material = 3;
    // Here a gauge below zero turns into -1 and the material stays 3. CommitItemRecord, tested
    // further down, drops the material as well.
    free.working().gauge = -7;
    free.apply(nullptr);
    for (const auto& item : items) {
        EXPECT_EQ(item->material, 3);
        EXPECT_EQ(item->gauge, -1) << "a negative gauge becomes none";
        EXPECT_EQ(item->parts.at(0)->material, 3);
        EXPECT_EQ(item->materialChosenByHand, 1);
    }
}

TEST_F(ItemPropertiesTest, TextsReplaceOnlyWhenAgreedOrTyped)
{
    // The row gives the two items' texts, what the user leaves in the field, and what each item
    // must hold afterwards. An empty field is ambiguous: it means "leave alone" when the texts
    // differed and "clear" when they agreed.
    struct Case {
        const char* first;
        const char* second;
        const char* typed;
        const char* firstAfter;
        const char* secondAfter;
    } cases[] = {
        {"A", "B", "", "A", "B"},     // an empty order number leaves differing ones
        {"A", "B", "C", "C", "C"},    // a non-empty one replaces all
        {"A", "A", "", "", ""},       // agreed: emptying it is an edit
        {"A", "A", "A", "A", "A"},
    };
    for (const Case& c : cases) {
        Items items;
        items.push_back(DevelopedItem(1));
        items.push_back(DevelopedItem(1));
        items[0]->orderNumber = c.first;
        items[1]->orderNumber = c.second;
        items[0]->notes = c.first;
        items[1]->notes = c.second;
        ItemMultiEdit edit(Pointers(items), EditEverything, {17, 8});
        // The working item starts with the shared text, or with an empty one when the items
        // differ. The std::string on the left makes this a comparison of contents and not of
        // pointers.
        EXPECT_STREQ(edit.working().orderNumber.c_str(), std::string(c.first) == c.second ? c.first : "");
        edit.working().orderNumber = c.typed;
        // Notes follow the same rule as the order number, so one table serves both.
        edit.working().notes = c.typed;
        edit.apply(nullptr);
        EXPECT_STREQ(items[0]->orderNumber.c_str(), c.firstAfter) << c.first << c.second << c.typed;
        EXPECT_STREQ(items[1]->orderNumber.c_str(), c.secondAfter) << c.first << c.second << c.typed;
        EXPECT_STREQ(items[1]->notes.c_str(), c.secondAfter) << c.first << c.second << c.typed;
    }

    // A catalogue-state item locks the order number.
    Items items;
    items.push_back(DevelopedItem(1));
    items.push_back(DevelopedItem(1));
    // Mode 0 on one item locks the field for both. The first item is developed and could take a
    // new order number alone, yet it keeps ORD.
    items[1]->mode = 0;
    ItemMultiEdit edit(Pointers(items), EditEverything, {17, 5});
    EXPECT_EQ(edit.field(17)->enabled, 0);
    EXPECT_EQ(edit.field(5)->enabled, 0);
    EXPECT_EQ(edit.permissions() & (EditOrderNumber | EditMaterial | EditCatalogueOnly), 0u);
    edit.working().orderNumber = "NEW";
    edit.apply(nullptr);
    EXPECT_STREQ(items[0]->orderNumber.c_str(), "ORD");
}

TEST_F(ItemPropertiesTest, FieldListsAndUnknownFields)
{
    Items items;
    items.push_back(DevelopedItem(1));
    {
        ItemMultiEdit edit(Pointers(items), EditEverything, {});
        EXPECT_EQ(edit.fieldIds(), DefaultMultiEditFields());
        EXPECT_EQ(edit.field(17), nullptr) << "off by default";
        // With a single item the working name is taken from its file name.
        EXPECT_STREQ(edit.working().itemName.c_str(), items[0]->fileName.c_str());
    }
    // A database list is taken unchanged; the record form shows only the fields it knows.
    GetTableRegistry().reset();
    // Field 29 is the only one registered, which makes 98765 unknown. The edit keeps it in its
    // list, while SelectionSet drops it when the ids are set.
    GetTableRegistry().add(new reportkit::FixtureField(29, "Quantity", 0));
    ItemMultiEdit edit(Pointers(items), EditEverything, {29, 98765});
    ASSERT_NE(edit.field(98765), nullptr);
    SelectionSet shown;
    shown.setFieldIds(edit.fieldIds());
    EXPECT_TRUE(shown.contains(29));
    EXPECT_FALSE(shown.contains(98765));

    // Nothing is stored for the default list: an empty list reads back as the defaults, as the
    // first block of this test shows.
    EXPECT_TRUE(StoredMultiEditFields(DefaultMultiEditFields()).empty());
    EXPECT_EQ(StoredMultiEditFields({5, 29}), (std::vector<int>{5, 29})) << "another order is a list of its own";
}

TEST(JobNameRules, NamesTable)
{
    // A device name is refused in any case and with an extension, as con.txt shows, but only as a
    // whole name: COM1 fails while COM10 and CONSOLE pass. The bytes B9 and B3 are superscript
    // digits in the Windows Western code page, and Windows counts them as device digits too. A dot
    // or space at the end, a path separator, a control character, a plus, a question mark and a
    // colon are refused as well.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"Job 12-A.rev", true}, {"Duct", true},   {"COM10", true},   {"CONSOLE", true}, {"+", false},
        {"A+B", false},         {"", false},      {"CON", false},    {"con.txt", false}, {"COM1", false},
        {"LPT9", false},        {"A.", false},    {"A ", false},     {"..", false},      {"a/b", false},
        {"a\\b", false},        {"x\ty", false},  {"What?", false},  {"C:x", false},
        {"COM\xB9", false},     {"LPT\xB3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidJobName(c.name), c.valid) << '"' << c.name << '"';
    }
    EXPECT_STREQ(JobFileExtension(false, true), ".ESJ");
    EXPECT_STREQ(JobFileExtension(true, true), ".JOT") << "the archive box leaves a template";
    EXPECT_STREQ(JobFileExtension(false, false), ".BXJ");
}

TEST_F(ItemPropertiesTest, FolderButtonsStayInsideTheProjectsRoot)
{
    const String root = folder / "PROJECT";
    ASSERT_EQ(File(root.plus("/")).createFolder(), 1);
    String made;
    // The first argument is the root that must not be left, the second the parent of the new
    // folder. The path of the new folder comes back in made.
    EXPECT_EQ(MakeJobFolder(root.c_str(), root.c_str(), "Site A", made), FolderDone);
    EXPECT_TRUE(File(made.c_str()).isFolder());
    EXPECT_EQ(MakeJobFolder(root.c_str(), root.c_str(), "Site A", made), FolderExists);
    // These are refused for different reasons: two climb out of the parent, one holds a separator,
    // one is empty and one is a device name.
    for (const char* name : {"..", "../Out", "a/b", "", "NUL"})
        EXPECT_EQ(MakeJobFolder(root.c_str(), root.c_str(), name, made), FolderRefused) << name;
    // The name is fine here but the parent lies above the root. The check below makes sure that
    // the refusal also left nothing on disk.
    EXPECT_EQ(MakeJobFolder(root.c_str(), folder.path.c_str(), "Out", made), FolderRefused) << "outside the root";
    EXPECT_FALSE(File((folder / "Out").c_str()).isFolder());

    const String site = root.plus("/Site A");
    // A rename gives the folder a new last name under the same parent, and the old path must be
    // gone afterwards.
    EXPECT_EQ(RenameJobFolder(root.c_str(), site.c_str(), "Site B", made), FolderDone);
    EXPECT_TRUE(File(root.plus("/Site B").c_str()).isFolder());
    EXPECT_FALSE(File(site.c_str()).isFolder());
    EXPECT_EQ(RenameJobFolder(root.c_str(), root.c_str(), "Other", made), FolderRefused) << "not the root";
    EXPECT_EQ(RenameJobFolder(root.c_str(), made.c_str(), "..", made), FolderRefused);

    // With a file inside, the later delete shows that a filled folder goes too, and that a slash
    // at the end of its path does no harm.
    dbtest::WriteBytes(root.plus("/Site B/J.BXJ").c_str(), "x");
    EXPECT_TRUE(FolderHoldsFiles(root.plus("/Site B").c_str()));
    // The root itself can be neither renamed nor deleted, only folders below it.
    EXPECT_EQ(DeleteJobFolder(root.c_str(), root.c_str(), false), FolderRefused);
    EXPECT_EQ(DeleteJobFolder(root.c_str(), root.plus("/Site B/").c_str(), false), FolderDone);
    EXPECT_FALSE(File(root.plus("/Site B").c_str()).isFolder());
    EXPECT_TRUE(File(root.c_str()).isFolder());
}

TEST_F(ItemPropertiesTest, NewItemsTakeTheJobsMaterial)
{
    auto* galv = new Material(MaterialSheet);
    galv->name = "Galv";
    galv->addGauge(new Gauge(0.8, 0));
    // The index that addMaterial returns is what the job's default item refers to.
    const int material = MaterialsOf(*db)->addMaterial(galv);
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    ASSERT_NE(job.defaultItem, nullptr);
    job.defaultItem->material = material;
    job.defaultItem->gauge = 7; // no such gauge: the table's first gauge of the material stands in

    // The quantity is below zero and is raised to 0, and the part's count to nest ends at 0 with
    // it. Item and part start without a material, so both take the job's.
    auto item = DevelopedItem(-3);
    item->material = -1;
    item->parts.at(0)->material = -1;
    item->parts.at(0)->unlimited = 1;
    EXPECT_TRUE(PrepareNewItem(*item, job, true, true));
    EXPECT_EQ(item->material, material);
    EXPECT_EQ(item->gauge, 0);
    EXPECT_EQ(item->parts.at(0)->material, material);
    EXPECT_EQ(item->quantity, 0);
    EXPECT_EQ(item->parts.at(0)->remaining, 0);

    // Material 4 without a gauge is half a pair. With the last argument false the job's material
    // is not filled in, so both values become -1.
    JobItem bare; // takes no material: none
    bare.material = 4;
    bare.gauge = -1;
    PrepareNewItem(bare, job, true, false);
    EXPECT_EQ(bare.material, -1);
    EXPECT_EQ(bare.gauge, -1);

    // The parts keep one other pair after the item's material changed: the page asks about it.
    item->material = 9;
    int m = 0, g = 0;
    EXPECT_TRUE(PartsShareOtherMaterial(*item, m, g));
    EXPECT_EQ(m, material);
    item->parts.insertAt(new JobPart(item.get(), RectanglePart(10, 10), 5, 5, 1, 0, 0));
    EXPECT_FALSE(PartsShareOtherMaterial(*item, m, g)) << "two pairs among the parts";
}

TEST(ItemPageRules, PartsWrapAndPicturePaths)
{
    // The step is added and wrapped by the count: 2 + 1 with three parts gives 0, and 0 - 1 gives
    // 2. Without parts there is no valid index and the answer is -1.
    EXPECT_EQ(WrappedPartIndex(2, 3, 1), 0) << "Next on the last part shows the first";
    EXPECT_EQ(WrappedPartIndex(0, 3, -1), 2);
    EXPECT_EQ(WrappedPartIndex(1, 3, 1), 2);
    EXPECT_EQ(WrappedPartIndex(0, 0, 1), -1);

    // The item's own picture is C:/Items/Elbow.bmp, the data folder D:/Data and the images folder
    // D:/Images/. Letter case and the direction of slashes do not count in the comparison. The png
    // row shows that a shortened path is stored with the bmp extension, whatever was chosen.
    struct Case {
        const char* chosen;
        const char* stored;
    } cases[] = {
        {"C:/Items/Elbow.BMP", ""},                    // the item's own picture: the default applies
        {"C:/Items/Other.bmp", "./Other.bmp"},
        {"c:\\items\\Other.png", "./Other.bmp"},
        {"D:/Data/Logo.bmp", "Logo.bmp"},
        {"D:/Images/Pic.bmp", "Pic.bmp"},
        {"E:/Else/Pic.bmp", "E:/Else/Pic.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(StoredPicturePath(c.chosen, "C:/Items/Elbow.bmp", "D:/Data", "D:/Images/").c_str(), c.stored)
            << c.chosen;
}

TEST_F(ItemPropertiesTest, RecordPageCommitGoesThroughTheItemsOwnChanges)
{
    // The page's field list is turned into a set of flags for the values a commit has to look at.
    // Field 330 counts only when the second argument says the item is new.
    EXPECT_EQ(ItemRecordPresence(ItemRecordPageFields(1), false), ShowsItemNumber | ShowsMaterial | ShowsQuantity | ShowsInsulation);
    EXPECT_EQ(ItemRecordPresence(ItemRecordPageFields(3), false), 0u);
    EXPECT_EQ(ItemRecordPresence({330}, false), 0u);
    EXPECT_EQ(ItemRecordPresence({330}, true), uint32_t(ShowsInsulation)) << "a new item's facing stands for it";

    // The quantity typed in the form reaches the parts' counts by the difference.
    auto item = DevelopedItem(2);
    // The old values are taken before the item is edited, since the form writes straight into the
    // item. The commit works from the difference: 5 - 2 adds 3 to the remaining count of 2.
    RememberedItemValues remembered(*item);
    item->quantity = 5;
    EXPECT_EQ(CommitItemRecord(*item, remembered, ShowsQuantity, nullptr, nullptr), 1);
    EXPECT_EQ(item->quantity, 5);
    EXPECT_EQ(item->parts.at(0)->remaining, 5);
    // A count that would go below nothing is refused; quantity and counts stay.
    item->parts.at(0)->remaining = 1;
    // The wish is 4 less than the 5 committed before, but only 1 is left to nest, so the count
    // would end at -3. Getting 5 back and not 2 means that the first commit brought the remembered
    // values up to date.
    item->quantity = 1;
    EXPECT_EQ(CommitItemRecord(*item, remembered, ShowsQuantity, nullptr, nullptr), 0);
    EXPECT_EQ(item->quantity, 5);
    EXPECT_EQ(item->parts.at(0)->remaining, 1);

    // A new material moves the parts of the old pair; a part of another pair is asked about.
    for (bool yes : {false, true}) {
        auto other = DevelopedItem(1);
        // The part has the pair 7/3 while the item has 1/2, so it does not follow the item's
        // change to 4/0 and the question comes up.
        other->parts.at(0)->material = 7;
        other->parts.at(0)->gauge = 3;
        RememberedItemValues before(*other);
        other->material = 4;
        other->gauge = 0;
        int asked = 0;
        // The callback is asked once per commit. Yes gives the item the parts' 7/3, no leaves it
        // at 4/0, and the part keeps material 7 in both cases.
        CommitItemRecord(*other, before, ShowsMaterial, nullptr, [&] { ++asked; return yes; });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(other->material, yes ? 7 : 4) << "Yes makes the parts' pair the item's";
        EXPECT_EQ(other->gauge, yes ? 3 : 0);
        EXPECT_EQ(other->parts.at(0)->material, 7);
    }
    // A negative gauge leaves no half pair.
    auto half = DevelopedItem(1);
    RememberedItemValues halfBefore(*half);
    half->gauge = -5;
    // No callback is needed: the single part has the item's old pair 1/2, so there is no other
    // pair to ask about.
    CommitItemRecord(*half, halfBefore, ShowsMaterial, nullptr, nullptr);
    EXPECT_EQ(half->material, -1);
    EXPECT_EQ(half->gauge, -1);
    EXPECT_EQ(half->parts.at(0)->material, -1) << "the parts of the old pair follow";
}

TEST_F(ItemPropertiesTest, PartsPageTexts)
{
    auto item = DevelopedItem(1);
    JobPart& part = *item->parts.at(0);
    // Builds the expected text from the dictionary. A negative times means the nesting line is a
    // fixed text; otherwise the number stands between texts 861 and 862 and the nesting argument
    // is not used.
    auto text = [](int check, int nesting, int times) {
        String out;
        if (times < 0)
            return out.format("%s.\n%s.", DictionaryText(check), DictionaryText(nesting));
        return out.format("%s.\n%s %i %s.", DictionaryText(check), DictionaryText(861), times, DictionaryText(862));
    };
    // The check line depends on checkFlags and the nesting line on placed. None and one placed
    // have texts of their own, 863 and 860; the number is written out for the 4 of the last row.
    struct Case {
        int checkFlags, placed;
        String state;
    } cases[] = {
        {0, 0, text(1440, 863, -1)},
        {1, 1, text(1438, 860, -1)},
        {3, 4, text(1439, 0, 4)},
    };
    for (const Case& c : cases) {
        part.checkFlags = c.checkFlags;
        part.placed = c.placed;
        EXPECT_STREQ(PartStateText(part).c_str(), c.state.c_str());
        // One placed piece is enough to lock the rotation, just as it locks the material.
        EXPECT_EQ(PartRotationEditable(part), c.placed == 0);
        EXPECT_EQ(PartMaterialEditable(part, true), c.placed == 0) << "a nested part keeps its material";
    }
    EXPECT_FALSE(PartMaterialEditable(*item->parts.at(0), false));
    // A missing part is shown as plain zeros, while a real one gets two decimals.
    EXPECT_STREQ(PartSizeText(nullptr).c_str(), "0 x 0");
    EXPECT_STREQ(PartSizeText(&part).c_str(), "400.00 x 300.00");
}

// Sets up a job with five items, I1 to I5. The helpers read numbers and groups in the order of the
// job, so a position in the result stands for the item and the value for its number, and a
// renumbering changes values without moving entries.
class ItemNumberingTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        job.setLockingEnabled(0);
        job.reset();
        for (int i = 0; i < 5; ++i) {
            auto* item = new JobItem;
            // The new item is handed to the job by pointer and is not deleted here.
            item->itemName.format("I%i", i + 1);
            job.addItem(item, false, false);
        }
    }
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const JobItem* item : job.items)
            out.push_back(item->sequenceNumber);
        return out;
    }
    std::vector<int> groups() const
    {
        std::vector<int> out;
        for (const JobItem* item : job.items)
            out.push_back(item->groupNumber);
        return out;
    }
    Job job;
};

TEST_F(ItemNumberingTest, RenumberCommitAndCancel)
{
    ASSERT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4, 5}));
    ItemNumbering numbering(job);
    // The fifth item moves from number 5 to 2, and those that had 2, 3 and 4 go up by one to make
    // room, which keeps the numbers 1 to 5 without gap or double.
    numbering.renumber(job.itemAt(4), 2);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4, 5, 2}));
    // The other direction: the first item goes from 1 to 5, and those with 2 to 5 come down by
    // one.
    numbering.renumber(job.itemAt(0), 5);
    EXPECT_EQ(numbers(), (std::vector<int>{5, 2, 3, 4, 1}));
    // Until commit the change exists on the items alone; commit also writes the numbers, in job
    // order, to the current revision's record.
    numbering.commit();
    EXPECT_EQ(job.currentRevisionRecord()->itemNumbers, (std::vector<int32_t>{5, 2, 3, 4, 1}));

    numbering.renumber(job.itemAt(1), 4);
    // The restore undoes the uncommitted move of the second item, not the two moves before the
    // commit.
    numbering.restore();
    EXPECT_EQ(numbers(), (std::vector<int>{5, 2, 3, 4, 1})) << "Cancel goes back to the last OK";
}

TEST_F(ItemNumberingTest, GroupsMakeRoomOnYes)
{
    ItemNumbering numbering(job);
    job.itemAt(2)->groupNumber = 2;
    job.itemAt(3)->groupNumber = 3;
    EXPECT_EQ(ItemNumbering::presetGroup({job.itemAt(3), job.itemAt(0)}), 3);
    EXPECT_TRUE(numbering.groupTaken(2));
    EXPECT_FALSE(numbering.groupTaken(4));
    // Group 2 is taken by the third item. With true the groups from 2 upwards move up by one, so 2
    // becomes 3 and 3 becomes 4, and the first item has group 2 to itself.
    numbering.setGroup({job.itemAt(0)}, 2, true);
    EXPECT_EQ(groups(), (std::vector<int>{2, 1, 3, 4, 1}));
    // With false nothing moves and the second item joins the third in group 3.
    numbering.setGroup({job.itemAt(1)}, 3, false);
    EXPECT_EQ(groups(), (std::vector<int>{2, 3, 3, 4, 1}));
    // No commit was made in this test, so the restore goes back to the groups held when the
    // numbering was created.
    numbering.restore();
    EXPECT_EQ(groups(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(ItemNumberingTest, RevisionSummary)
{
    EXPECT_STREQ(RevisionSummary(job, 0).c_str(), DictionaryText(8381));
    EXPECT_STREQ(RevisionSummary(job, 1).c_str(), DictionaryText(3931));
    JobItem& item = *job.itemAt(1);
    item.revisionHistory = new RevisionHistory;
    // The three entries give two lines: the addition is written with its count, the removal with a
    // dictionary text, and the entry marked as part of a replacement gives none.
    item.revisionHistory->add(new RevisionEntry(1, RevisionAdded, 2));
    item.revisionHistory->add(new RevisionEntry(1, RevisionRemoved, 0));
    item.revisionHistory->add(new RevisionEntry(1, RevisionRemoved, 0, 1)); // half of a replacement
    String expected;
    expected.format("%s x 2\n%s %s", item.fullName().c_str(), item.fullName().c_str(), DictionaryText(3043));
    EXPECT_STREQ(RevisionSummary(job, 1).c_str(), expected.c_str());
    // The entries belong to revision 1, so revision 2 gets the text for no changes.
    EXPECT_STREQ(RevisionSummary(job, 2).c_str(), DictionaryText(3931));
}

TEST_F(ItemPropertiesTest, JobTotalsFile)
{
    TableRegistry& registry = GetTableRegistry();
    registry.reset();
    // Seven fields are known, but a load without a file selects just 29, 30 and 31, so the others
    // must be off by default.
    for (int id : {29, 30, 31, 32, 64, 62, 139})
        registry.add(new reportkit::FixtureField(id, "Total", 0));
    auto ids = [](const JobTotals& totals) {
        std::vector<int> out;
        totals.selection.fieldIds(out);
        return out;
    };
    JobTotals missing;
    // Points the file at the test's own folder, so that load and save stay out of the
    // installation's.
    missing.folderOverride = folder.path;
    EXPECT_EQ(missing.load(), 0);
    EXPECT_EQ(ids(missing), (std::vector<int>{29, 30, 31})) << "the default-on fields";
    EXPECT_TRUE(messages.shown().empty()) << "a missing file is not reported";

    // The ids are given against their numeric order to show that the file keeps the order of the
    // selection.
    missing.selection.setFieldIds({64, 29});
    ASSERT_EQ(missing.save(), 1);
    JobTotals again;
    again.folderOverride = folder.path;
    EXPECT_EQ(again.load(), 1);
    EXPECT_EQ(ids(again), (std::vector<int>{64, 29}));

    // The length is passed because the text holds zero bytes: 4 bytes and the 7 letters of garbage
    // make 11. Without it the string would end after its first byte.
    dbtest::WriteBytes(JobTotals::filePath(folder.path.c_str()).c_str(), std::string("\x01\0\0\0garbage", 11));
    JobTotals damaged;
    damaged.folderOverride = folder.path;
    EXPECT_EQ(damaged.load(), 0);
    // A failed load must fall back on the defaults and leave no half-read selection.
    EXPECT_EQ(ids(damaged), (std::vector<int>{29, 30, 31}));
}

// A field reading the quantity of the job item in the record context.
class QuantityField : public ReportField {
public:
    QuantityField(int id) : ReportField(id, "Quantity", "", 0) {}
    ReportField* clone() const override { return new QuantityField(*this); }
    double numericValue(int, int, UnitCode, int) const override
    {
        // Without a context or a record the value is 0. The cast is not checked, so this field may
        // only be used where the record is a JobItem.
        const auto* item = context ? static_cast<const JobItem*>(context->record) : nullptr;
        return item ? item->quantity : 0;
    }
};

TEST_F(ItemNumberingTest, JobTotalsAddUpTheItemsOfTheCurrentRevision)
{
    GetTableRegistry().reset();
    GetTableRegistry().add(new QuantityField(29));
    // The sum over the five items would be 15.
    for (int i = 0; i < job.itemCount(); ++i)
        job.itemAt(i)->quantity = i + 1; // 1 + 2 + 3 + 4 + 5
    JobItem& gone = *job.itemAt(4);
    gone.revisionHistory = new RevisionHistory;
    // The last item, with quantity 5, is marked as removed, which brings the total from 15 down to
    // 10.
    gone.revisionHistory->add(new RevisionEntry(0, RevisionRemoved, -5));
    JobTotals totals;
    totals.selection.setFieldIds({29, 98765});
    const std::vector<JobTotalLine> lines = totals.compute(job);
    ASSERT_EQ(lines.size(), 1u) << "an unknown field is not a term";
    EXPECT_EQ(lines[0].fieldId, 29);
    EXPECT_DOUBLE_EQ(lines[0].total, 10) << "the removed item is not counted";
    EXPECT_EQ(JobTotalKind(64), TotalPerSheet);
    // The registry is global, so the field is taken out again for the tests that follow.
    GetTableRegistry().reset();
}

}
}

// The item defaults page's rules: which switch rows are listed, what the default item's page may change, and
// the multi-edit list it stores.
TEST(ItemDefaultsRules, RowsPermissionsAndTheStoredList)
{
    // Reduces the rows to their text numbers, so that which rows are listed and their order are
    // checked in one comparison.
    auto texts = [](const std::vector<ItemDefaultsRow>& rows) {
        std::vector<int> out;
        for (const ItemDefaultsRow& row : rows)
            out.push_back(row.text);
        return out;
    };
    // Stands in for the field registry. The inner lambda holds its own copy of the list, since the
    // parameter is gone once knows returns.
    auto knows = [](std::vector<int> fields) {
        return [fields](int field) { return std::find(fields.begin(), fields.end(), field) != fields.end(); };
    };
    EXPECT_EQ(texts(ItemDefaultsRows(knows({}), 0x10)), (std::vector<int>{2555})) << "the first row always";
    EXPECT_EQ(texts(ItemDefaultsRows(knows({8, 174, 229}), 0)), (std::vector<int>{2555, 2559, 2556, 2557}))
        << "the cost row needs the option bit";
    EXPECT_EQ(texts(ItemDefaultsRows(knows({229, 359, 5019}), 0x10)), (std::vector<int>{2555, 2722, 3449, 4804}));
    const ItemDefaultsRow pallet = ItemDefaultsRows(knows({174}), 0)[1];
    EXPECT_EQ(pallet.place, 2);

    const int32_t none[ItemDefaultFlags::Count] = {};
    // With the switches off the two lowest bits are still granted.
    EXPECT_EQ(ItemDefaultsPermissions(none), 0x3u);
    const int32_t all[ItemDefaultFlags::Count] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // There are eleven switches but just five bits are added, so not each switch grants a
    // permission. The expected value is 0x2953.
    EXPECT_EQ(ItemDefaultsPermissions(all), 0x3u | 0x800 | 0x100 | 0x40 | 0x10 | 0x2000);

    ItemDefaultsFieldList list;
    EXPECT_EQ(list.preset(), DefaultMultiEditFields()) << "an empty list starts from the defaults";
    // Storing depends on a comparison with the defaults: a list that differs is kept as it is,
    // while the default list is kept as an empty one.
    list.choose({29, 17});
    EXPECT_EQ(list.fields, (std::vector<int>{29, 17})) << "a changed choice is stored";
    EXPECT_EQ(list.preset(), (std::vector<int>{29, 17}));
    list.choose(DefaultMultiEditFields());
    EXPECT_TRUE(list.fields.empty()) << "the defaults in count and order store an empty list";
    std::vector<int> reordered = DefaultMultiEditFields();
    std::swap(reordered[0], reordered[1]);
    list.choose(reordered);
    EXPECT_EQ(list.fields, reordered) << "the same fields in another order are a list of their own";

    std::vector<int> catalogueOn;
    // The catalogue is a flat array of pairs, a field id and its default switch, ended by an id
    // that is not above 0. That is why the step is two and the test looks at p[0].
    for (const int* p = MultiEditCatalogue(); p[0] > 0; p += 2)
        if (p[1])
            catalogueOn.push_back(p[0]);
    EXPECT_EQ(catalogueOn, DefaultMultiEditFields());

    // The chooser shows only the known fields: accepted unchanged, the list stays; their defaults store none.
    auto only = knows({29, 8, 17});
    ItemDefaultsFieldList stored;
    // Of the fields the chooser knows, 29 and 8 are on by default and 17 is not, so this choice
    // equals the defaults as far as they can be seen.
    stored.choose({29, 8}, only);
    EXPECT_TRUE(stored.fields.empty()) << "the defaults as the chooser shows them";
    stored.fields = {5, 29, 17};
    // Field 5 cannot be shown, so the stored list appears as 29 and 17. The same two coming back
    // means no edit, and writing them out would lose field 5.
    stored.choose({29, 17}, only);
    EXPECT_EQ(stored.fields, (std::vector<int>{5, 29, 17})) << "unchanged: the unknown field stays";
    // This does differ from what was shown, and it equals the visible defaults, so the whole
    // stored list goes, the hidden field 5 included.
    stored.choose({29, 8}, only);
    EXPECT_TRUE(stored.fields.empty());
    stored.choose({17}, only);
    EXPECT_EQ(stored.fields, (std::vector<int>{17}));
}
