// The catalogue's new items: the user-defined shapes and the drawn item as the item window and the part
// editor get them, their names, the part item saved from its properties, a parts list started from an item
// file, the DXF export of chosen files and the specifications given to item files in place.

#include "windows/items/CatalogueItemList.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/PartsListRow.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "items/nonduct/ItemClass1263.h"
#include "jobs/ItemChanges.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartsListImport.h"
#include "tables/components/ConnectorReference.h"
#include "windows/items/ItemFolderSettings.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using itemtests::CatalogueRecorder;
using testkit::ScratchFolder;

// Labels in the order the item holds its parameters, so comparing the result checks number, kind
// and order at once.
std::vector<int32_t> NewItemLabels(const Item& item)
{
    std::vector<int32_t> out;
    for (int n = 0; n < item.parameters.count(); ++n)
        out.push_back(item.parameter(n)->label);
    return out;
}

// What one menu command must produce. ExpectNewItemShape compares a row with an item, both freshly
// made and read back from its file. With ends at 0 there is no connector to look at, and section
// is not checked.
struct NewItemShape {
    int command;
    int pattern;
    int onorm;
    int bits;
    std::vector<int32_t> labels;
    int ends;
    int section;   // of every end
    int seams;
};

// The rows must keep the order of CatalogueUserItems, since the tests pair the two by index. The
// bits follow the shape: 32 in every row, with 2 for rectangular, 4 for round or 8 for oval, and
// 64 added in the three Onorm straights. The Onorm rectangular straight thus has 32 + 2 + 64 = 98.
// Section counts the same shapes as 1, 2 and 3.
const NewItemShape NewItemShapes[] = {
    {CmdCatalogueNewUserItem, 999, 90, 32, {}, 0, 0, 0},
    {CmdCatalogueNewRectangularEnd, 837, 5, 32 | 2, {50, 1}, 1, 1, 0},
    {CmdCatalogueNewOnormRectangularStraight, 166, 93, 32 | 2 | 64, {50, 1, 120}, 2, 1, 1},
    {CmdCatalogueNewRectangularStraight, 838, 0, 32 | 2, {50, 1, 120}, 2, 1, 1},
    {CmdCatalogueNewRoundEnd, 837, 0, 32 | 4, {76}, 1, 2, 0},
    {CmdCatalogueNewOnormRoundStraight, 166, 0, 32 | 4 | 64, {76, 120}, 2, 2, 1},
    {CmdCatalogueNewRoundStraight, 838, 0, 32 | 4, {76, 120}, 2, 2, 1},
    {CmdCatalogueNewOvalEnd, 837, 0, 32 | 8, {50, 1}, 1, 3, 0},
    {CmdCatalogueNewOnormOvalStraight, 166, 0, 32 | 8 | 64, {50, 1, 120}, 2, 3, 1},
    {CmdCatalogueNewOvalStraight, 838, 0, 32 | 8, {50, 1, 120}, 2, 3, 1},
};

// An ASSERT in here leaves this helper only, and the calling test goes on. The null check comes
// first because the lines after it read through made.item.
void ExpectNewItemShape(const JobItem& made, const NewItemShape& c)
{
    ASSERT_NE(made.item, nullptr);
    EXPECT_EQ(made.item->classId(), ItemClass1263::TypeId);
    EXPECT_EQ(made.item->patternNumber, c.pattern);
    // The pattern number is held twice, in the job item and in the item inside it, and the two
    // must agree.
    EXPECT_EQ(made.patternNumber, c.pattern);
    EXPECT_EQ(made.item->onormCode, c.onorm);
    EXPECT_EQ(made.categoryBits, c.bits);
    EXPECT_EQ(NewItemLabels(*made.item), c.labels);
    ASSERT_EQ(made.connectors.count(), c.ends);
    for (const ConnectorReference* end : made.connectors)
        EXPECT_EQ(end->sectionType, c.section);
    EXPECT_EQ(made.seams.count(), c.seams);
}

// Each shape as made, and as read back from the item file it is saved to: the file is what the shop keeps.
TEST(CatalogueNewItems, EachShapeCommandMakesItsFreeItemAndKeepsItInTheFile)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    int count = 0;
    const CatalogueUserItem* rows = CatalogueUserItems(count);
    // The loop runs to the program's count but also indexes the table above, so the sizes have to
    // match before it starts.
    ASSERT_EQ(count, int(std::size(NewItemShapes)));
    for (int i = 0; i < count; ++i) {
        const NewItemShape& c = NewItemShapes[i];
        SCOPED_TRACE(c.command);
        // The menu's order is the table's.
        EXPECT_EQ(rows[i].command, c.command);
        EXPECT_STRNE(DictionaryText(rows[i].text), "");
        // The caller owns what the function returns, so it goes straight into a unique_ptr.
        std::unique_ptr<JobItem> made(MakeCatalogueUserItem(c.command, scratch.path, "New"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::string(made->itemName.c_str()), "New");
        EXPECT_EQ(made->folder.comparePath(scratch.path.c_str()), 0);
        ExpectNewItemShape(*made, c);
        // The command number serves as file name, which gives each shape a file of its own in the
        // one folder.
        const String file = scratch / (std::to_string(c.command) + ".ITM").c_str();
        ASSERT_TRUE(made->saveToFile(file.c_str(), 0));
        // A fresh object for each shape, so whatever it holds after loading came from the file.
        JobItem back;
        ASSERT_TRUE(back.loadFromFile(file.c_str(), 0, 0, false));
        ExpectNewItemShape(back, c);
    }
    // The drawn item is not one of these shapes, and asking for it here gives null.
    // MakeCatalogueDrawnItem builds it instead.
    EXPECT_EQ(MakeCatalogueUserItem(CmdCatalogueNewDrawnItem, scratch.path, "New"), nullptr);
}

TEST(CatalogueNewItems, TheDrawnItemIsOneEmptyPartForThePartEditor)
{
    std::unique_ptr<JobItem> drawn(MakeCatalogueDrawnItem("C:/catalogue/", "New"));
    // There is no item object inside, only a part. That is why the shape check above cannot be
    // used on a drawn item.
    EXPECT_EQ(drawn->item, nullptr);
    EXPECT_EQ(drawn->categoryBits, JobCategoryPartItem);
    ASSERT_EQ(drawn->parts.count(), 1);
    EXPECT_EQ(drawn->parts.at(0)->partKind, 33);
    ASSERT_NE(drawn->parts.at(0)->geometry, nullptr);
}

// The specifications given in place: an item that takes its own and develops is written back; one whose
// file cannot be written is named in the report, and its file keeps its bytes.
TEST(CatalogueNewItems, SpecificationsInPlaceReportTheFilesLeftAsTheyWere)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    const String good = scratch / "Round straight.ITM";
    const String locked = scratch / "Taper.ITM";
    const String broken = scratch / "Broken.ITM";
    // Five files are handed in and two come back. These two fittings load, and each of the other
    // three fails in its own way: bytes that are no item, an item file without an item object, and
    // a file that does not exist.
    ASSERT_TRUE(itemtests::WriteFixtureFitting(good, 1010, 40));
    ASSERT_TRUE(itemtests::WriteFixtureFitting(locked, 1217, 1));
    ASSERT_TRUE(testkit::WriteBytes(broken.c_str(), "not an item file"));
    ASSERT_TRUE(itemtests::WriteFixturePlainItem(scratch / "Plain.ITM", "Plain"));
    std::vector<SpecificationFile> files =
        LoadSpecificationFiles({good, locked, broken, scratch / "Plain.ITM", scratch / "Missing.ITM"});
    // The unreadable, the missing and the one without an item object are left out without a word.
    ASSERT_EQ(files.size(), 2u);
    const std::string lockedBytes = testkit::ReadBytes(locked.c_str());
    // Set only after loading, so that reading succeeds and writing back is the step that fails.
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    // Collects the progress calls. For two files the values are 0 and 1, so the file that could
    // not be written is counted too.
    std::vector<size_t> heard;
    const String report =
        ApplySpecificationsToFiles(files, "not written", "kept", [&](size_t done) { heard.push_back(done); });
    // Windows refuses to delete a read-only file, so the attribute comes off before the scratch
    // folder is done with.
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Only the failed file is named, without its extension and followed by the first text passed
    // in. The file that was written adds no line.
    EXPECT_EQ(std::string(report.c_str()), "\"Taper\": not written\n");
    EXPECT_EQ(heard, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(testkit::ReadBytes(locked.c_str()), lockedBytes);
    JobItem back;
    EXPECT_TRUE(back.loadFromFile(good.c_str(), 0, 0, false));
}

// New items, parts lists and exports are tried with no job open, which shows that none of them
// needs one.
struct NoJobOpen : CatalogueJobHolder {
    bool jobIsOpen() const override { return false; }
};

// The list again on fixture files with a recording frame client, but with the specifications flag
// added and no job open. Selection notices are not counted here.
class CatalogueNewItemsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        itemtests::WriteFixtureCatalogue(scratch.path);
        frameClient.addHandler(&recorder, &CatalogueRecorder::onRequest, MsgFrameRequest);
        list = new CatalogueItemList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 700, 400)),
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, 7214, &frameClient, &jobs,
                                     CatalogueEditing | CatalogueSpecifications);
        list->setFolder(&folder, true);
        waitForLoader();
    }
    // The recorder lets go of its records, which carry items in these tests, before the live
    // requests are counted.
    void TearDown() override
    {
        DestroyWindow(list->handle());
        PumpMessages(10);
        recorder.records.clear();
        EXPECT_EQ(FrameRequest::liveCount(), 0);
    }
    void waitForLoader()
    {
        for (int i = 0; i < 200 && list->loaderRunning(); ++i)
            PumpMessages(10);
        PumpMessages(20);
    }
    // Selects the rows with exactly this name after clearing the rest. A name that is not shown
    // leaves the selection empty, and the command that follows then has no file to work on.
    void select(const char* name)
    {
        list->selectOnly(-1, false);
        for (int row = 0; row < list->itemCount(); ++row)
            if (list->rowName(row).equals(String(name)))
                list->selectItems(list->itemIndex(row), false);
        PumpMessages(10);
    }
    // Walks two levels down: the first entry of the background menu, then each entry there that
    // has a submenu of its own. GetSubMenu gives null for a plain entry, which skips it, and a
    // missing first level leaves the result empty.
    std::vector<int> specialMenuIds()
    {
        std::unique_ptr<Menu> menu(Menu::constructPopup(0, list));
        list->fillBackgroundContextMenu(*menu);
        HMENU additions = GetSubMenu(menu->handle(), 0);
        std::vector<int> ids;
        for (int i = 0; additions && i < GetMenuItemCount(additions); ++i)
            if (HMENU special = GetSubMenu(additions, i))
                for (int k = 0; k < GetMenuItemCount(special); ++k)
                    ids.push_back(int(GetMenuItemID(special, k)));
        return ids;
    }

    ScratchFolder scratch;
    ItemFolder folder{"Catalogue", scratch.path.c_str(), 1, nullptr};
    ControlHost host{IntRect(20, 20, 740, 460)};
    ControlHost frameClient{IntRect(0, 0, 10, 10), false};
    CatalogueRecorder recorder;
    NoJobOpen jobs;
    CatalogueItemList* list = nullptr;   // a child of the host
};

TEST_F(CatalogueNewItemsOnScreen, TheSpecialMenuHandsEachNewItemToTheItemWindowOrThePartEditor)
{
    // A separator has no command and reads back as 0, so the expected list also fixes where the
    // groups are divided.
    const int separator = 0;
    EXPECT_EQ(specialMenuIds(),
              (std::vector<int>{CmdCatalogueNewPartItem, CmdCatalogueNewUserItem, separator,
                                CmdCatalogueNewRectangularEnd, CmdCatalogueNewOnormRectangularStraight,
                                CmdCatalogueNewRectangularStraight, separator, CmdCatalogueNewRoundEnd,
                                CmdCatalogueNewOnormRoundStraight, CmdCatalogueNewRoundStraight, separator,
                                CmdCatalogueNewOvalEnd, CmdCatalogueNewOnormOvalStraight,
                                CmdCatalogueNewOvalStraight, CmdCatalogueNewDrawnItem}));
    // The commands run in table order with the drawn item last, so record i belongs to shape i and
    // the last record to the drawn item.
    for (const NewItemShape& c : NewItemShapes)
        list->runCommand(c.command);
    list->runCommand(CmdCatalogueNewDrawnItem);
    PumpMessages(20);
    const auto& got = recorder.records;
    ASSERT_EQ(got.size(), std::size(NewItemShapes) + 1);
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].code, OpenItemRequest::Code);
        EXPECT_EQ(got[i].mode, 1);
        // The flag tells the two receivers apart: 0 for the ten shapes and 1 for the drawn item,
        // which goes to the part editor.
        EXPECT_EQ(got[i].flag, i < std::size(NewItemShapes) ? 0 : 1);
        ASSERT_EQ(got[i].paths.size(), 1u);
        // The path is the folder shown, as the new item has no file yet.
        EXPECT_EQ(String(got[i].paths[0].c_str()).comparePath(list->currentPath().c_str()), 0);
        ASSERT_NE(got[i].item, nullptr);
        // Nothing is saved between the commands, so the plain name stays free and every item gets
        // it without a number.
        EXPECT_EQ(std::string(got[i].item->itemName.c_str()), DictionaryText(136));
        if (i < std::size(NewItemShapes))
            ExpectNewItemShape(*got[i].item, NewItemShapes[i]);
    }
    EXPECT_EQ(got.back().item->parts.at(0)->partKind, 33);
}

TEST_F(CatalogueNewItemsOnScreen, ANewItemTakesTheFirstFreeNameUpToThe98th)
{
    const std::string base = DictionaryText(136);
    EXPECT_EQ(std::string(list->newItemName().c_str()), base);
    // A single byte will do, because the search for a free name looks at which files exist and not
    // at what they hold. With the plain name and 2 taken, the next is 3; there is no name with 1.
    ASSERT_TRUE(testkit::WriteBytes((scratch / (base + ".ITM").c_str()).c_str(), "x"));
    ASSERT_TRUE(testkit::WriteBytes((scratch / (base + "2.ITM").c_str()).c_str(), "x"));
    EXPECT_EQ(std::string(list->newItemName().c_str()), base + "3");
    // Together with the two files above this takes every name the search tries, up to 98.
    for (int n = 3; n <= 98; ++n)
        ASSERT_TRUE(testkit::WriteBytes((scratch / (base + std::to_string(n) + ".ITM").c_str()).c_str(), "x"));
    // Every try taken: the 98th is used all the same, and saving it asks before replacing.
    EXPECT_EQ(std::string(list->newItemName().c_str()), base + "98");
}

TEST_F(CatalogueNewItemsOnScreen, APartsListStartsFromTheItemFileAndAnUnreadableFileIsSaidSo)
{
    select("Taper");
    list->runCommand(CmdCatalogueNewPartsList);
    PumpMessages(20);
    ASSERT_EQ(recorder.records.size(), 1u);
    const auto& opened = recorder.records[0];
    EXPECT_EQ(opened.code, OpenItemRequest::Code);
    EXPECT_EQ(opened.mode, 6);
    EXPECT_EQ(opened.flag, 0);
    ASSERT_NE(opened.item, nullptr);
    EXPECT_TRUE(opened.item->partsListActive);
    ASSERT_NE(opened.item->partsListRows, nullptr);
    const PartsListRow& first = opened.item->partsListRows->templateRow;
    // Checked before the line that reads the first parameter through it.
    ASSERT_NE(opened.item->item, nullptr);
    EXPECT_FALSE(first.dimensions.empty());
    // The new list's template row starts with the dimensions of the item that was loaded, in
    // parameter order.
    EXPECT_EQ(first.dimensions.front(), opened.item->item->parameterInOrder(0)->value);

    // The file goes bad behind the list's back: one box says so, and nothing reaches the frame.
    ASSERT_TRUE(testkit::WriteBytes((scratch / "Taper.ITM").c_str(), "damaged"));
    String said;
    // While unattended, a message box puts its text into said and does not wait for a click that
    // would never come. The former state is kept to be put back.
    const bool wasUnattended = SetUnattended(true, &said);
    EXPECT_FALSE(list->requestPartsList());
    // Has to happen before said goes out of scope; the null also takes its address away again.
    SetUnattended(wasUnattended, nullptr);
    EXPECT_EQ(std::string(said.c_str()).find("File Error"), std::string::npos) << said.c_str();
    EXPECT_NE(std::string(said.c_str()).find(DictionaryText(4577)), std::string::npos) << said.c_str();
    PumpMessages(20);
    // Still the one record from the good file, so the failed attempt sent nothing.
    EXPECT_EQ(recorder.records.size(), 1u);
}

TEST_F(CatalogueNewItemsOnScreen, TheDxfExportAsksForTheChosenFiles)
{
    select("Taper");
    list->runCommand(CmdCatalogueExportDxf);
    PumpMessages(20);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].code, ExportPartsDxfRequest::Code);
    ASSERT_EQ(recorder.records[0].paths.size(), 1u);
    EXPECT_EQ(String(recorder.records[0].paths[0].c_str()).comparePath((scratch / "Taper.ITM").c_str()), 0);
}

TEST_F(CatalogueNewItemsOnScreen, CancelledSpecificationsLeaveTheFilesAlone)
{
    select("Round straight");
    const std::string before = testkit::ReadBytes((scratch / "Round straight.ITM").c_str());
    ModalScript cancel;
    // The step returns false until the dialog is there, which has the script try it again, and
    // true once it has pressed Cancel.
    cancel.then([] {
        HWND dialog = ShownThreadDialog(nullptr);
        if (!dialog)
            return false;
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    // Started before the call below, because that call does not return until its dialog is closed.
    cancel.start();
    EXPECT_TRUE(list->applySpecifications().isEmpty());
    cancel.stop();
    // Shows that the dialog really came up. Without it, a call that asked nothing and did nothing
    // would pass as well.
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(testkit::ReadBytes((scratch / "Round straight.ITM").c_str()), before);
}

}  // namespace
