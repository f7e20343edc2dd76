// The sheets window on a job of two materials and three sheets, in an MDI frame on the test display: the
// material and sheet choices, paging with and without the material wrap, the question for a material
// without a sheet, deleting sheets, one undo history per sheet with its menu texts, the edit question of a
// sheet with NC output, and a damaged layout file. After each step every job part's pieces still to nest and
// those on the sheets add up to what it had. The part palette's texts, order and fitting as tables, and a
// drag out of the palette that places one piece.

#include "windows/sheets/tests/SheetTestKit.h"

#include "controls/BarHooks.h"
#include "controls/ComboBox.h"
#include "controls/ToolBar.h"
#include "controls/ScrollBar.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"
#include "foundation/TypeRegistry.h"
#include "framework/CommandEntryList.h"
#include "framework/MessageBox.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/Screenshot.h"
#include "framework/tests/TestMdiFrame.h"
#include "nc/NcFileNaming.h"
#include "nc/tests/NcTestKit.h"
#include "nesting/ChopLine.h"
#include "geometry/Island.h"
#include "nesting/NestOptions.h"
#include "nesting/NestPartList.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "windows/sheets/NDetailSheetView.h"
#include "windows/sheets/NDetailWindow.h"
#include "windows/sheets/NestPartPalette.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// The answers the next boxes give, and what they asked.
std::deque<int> Answers;
std::vector<std::string> Asked;

int ScriptedAnswer(const char* text, const char*, unsigned type)
{
    Asked.push_back(text ? text : "");
    if (!Answers.empty()) {
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    return (type & 0xF) == HookYesNo ? AnswerYes : AnswerOk;
}

std::string FirstAsked() { return Asked.empty() ? std::string() : Asked.front(); }

class NDetailWindowTest : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        db->loaded = 1;
        options().partGap = 10;
        InstallFrameBarHooks();
        RegisterType<CommandEntry>(CommandEntry::TypeId);
        RegisterType<CommandEntryList>(CommandEntryList::TypeId);
        job.lockingEnabled = 0;   // a job of the test's own: nobody else holds it
        InstallScrollBarHooks();
        SetUnattended(true, &told);
        previousHook = TheFoundationHooks().message;
        TheFoundationHooks().message = &ScriptedAnswer;
        Answers.clear();
        Asked.clear();
        File(NDetailWindow::layoutPath().c_str()).remove();
        a = addPart(4, 100);
        b = addPart(3, 150);
        c = addPart(2, 120);
        c->material = 1;
        for (JobPart* part : {a, b, c})
            part->owner->itemType = 1;   // an ordinary item: its parts are nested
        for (JobPart* part : {a, b, c})
            total[part] = part->remaining + part->placed;
        s1 = addSheet(0, "S1", {a, a});
        s2 = addSheet(0, "S2", {b});
        s3 = addSheet(1, "S3", {c});
        TheApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(700, client);
        PumpMessages(10);
    }
    void TearDown() override
    {
        if (window && window->handle())
            client->closeChild(window);
        window = nullptr;
        PumpMessages(10);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheFoundationHooks().message = previousHook;
        SetUnattended(false, nullptr);
        File(NDetailWindow::layoutPath().c_str()).remove();
        SheetViewTest::TearDown();
    }
    Sheet* addSheet(int material, const char* name, std::vector<JobPart*> placed)
    {
        auto* sheet = new Sheet(material, 0, nesttest::SheetOutline(1000, 600, name), nullptr, nullptr);
        job.sheets.insertAt(sheet);
        double x = 100;
        for (JobPart* part : placed) {
            EXPECT_EQ(sheet->layouts.addLayout(part, Point3(x, 100), 0, true, 1, 0, 0), 1);
            x += 250;
        }
        return sheet;
    }
    NDetailWindow& open(Sheet* first = nullptr)
    {
        window = new NDetailWindow(client, &options(), &job, first);
        PumpMessages(20);
        return *window;
    }
    void command(int id)
    {
        SendMessageA(window->handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        PumpMessages(5);
    }
    int index(Sheet* sheet) const { return job.sheets.indexOf(sheet); }
    // For every job part: what is still to nest and what the sheets hold add up to its quantity.
    void expectQuantities(const char* step)
    {
        std::map<JobPart*, int> onSheets;
        for (JobSheet* js : job.sheets)
            if (auto* sheet = dynamic_cast<Sheet*>(js))
                for (int i = 0; i < sheet->layouts.count(); ++i)
                    for (NestPartEntry* entry : sheet->layouts.layout(i)->parts.entries)
                        onSheets[entry->part] += entry->count;
        for (JobPart* part : {a, b, c}) {
            EXPECT_EQ(part->remaining + part->placed, total[part]) << step;
            EXPECT_EQ(part->placed, onSheets[part]) << step;
        }
    }
    std::string sheetBytes(Sheet* sheet)
    {
        const std::string file = path("sheet.lay").c_str();
        {
            Archive out(file.c_str(), ArchiveWrite);
            EXPECT_EQ(out.writeObject(&sheet->layouts), 1);
            EXPECT_EQ(out.close(), 1);
        }
        return testkit::ReadBytes(file.c_str());
    }

    decltype(TheFoundationHooks().message) previousHook = nullptr;
    String told;   // boxes of the framework, which answer themselves
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    NDetailWindow* window = nullptr;
    JobPart *a = nullptr, *b = nullptr, *c = nullptr;
    Sheet *s1 = nullptr, *s2 = nullptr, *s3 = nullptr;
    std::map<JobPart*, int> total;
};

TEST_F(NDetailWindowTest, SheetsAreChosenByMaterialAndPagedWithinItOrAcrossMaterials)
{
    NDetailWindow& w = open();
    ASSERT_EQ(w.materialList().size(), 2u);
    EXPECT_EQ(w.currentSheet(), s1) << "the first sheet of the first material, most placements first";
    EXPECT_EQ(w.sheetChoiceIndexes(), (std::vector<int>{index(s1), index(s2)}));
    EXPECT_EQ(w.palette()->material(), 0);
    String title;
    w.text(title);
    EXPECT_NE(std::string(title.c_str()).find(DictionaryText(596)), std::string::npos) << title.c_str();

    // Page Down / Page Up within the material, Ctrl with them across materials, cyclically.
    struct Step {
        int command;
        Sheet* expected;
        int material;
    };
    const Step steps[] = {
        {CmdNestNextSheet, s2, 0},     {CmdNestNextSheet, s1, 0},       {CmdNestPreviousSheet, s2, 0},
        {CmdNestNextMaterial, s3, 1},  {CmdNestNextSheet, s3, 1},       {CmdNestNextMaterial, s1, 0},
        {CmdNestPreviousMaterial, s3, 1}, {CmdNestPreviousMaterial, s2, 0},
    };
    for (const Step& step : steps) {
        command(step.command);
        EXPECT_EQ(w.currentSheet(), step.expected) << step.command;
        EXPECT_EQ(w.palette()->material(), step.material) << step.command;
        EXPECT_EQ(w.materialChoice()->getCurSel(), step.material) << step.command;
        expectQuantities("paging");
    }
    // Showing a sheet of another material switches the choice and the palette.
    w.showSheet(index(s3));
    EXPECT_EQ(w.chosenMaterial(), 1);
    EXPECT_EQ(w.palette()->material(), 1);
    EXPECT_EQ(w.sheetChoiceIndexes(), std::vector<int>{index(s3)});
    EXPECT_TRUE(Asked.empty()) << FirstAsked();
}

TEST_F(NDetailWindowTest, AMaterialWithoutASheetAsksAndNoLeavesNoSheet)
{
    job.sheets.removeAt(index(s3), true);
    total[c] = c->remaining = 2;
    c->placed = 0;
    NDetailWindow& w = open(s2);
    const int sheets = job.sheets.count();
    Answers = {AnswerNo};
    command(CmdNestNextMaterial);   // from the last sheet of the first material
    ASSERT_EQ(Asked.size(), 1u) << FirstAsked();
    EXPECT_NE(Asked[0].find(DictionaryText(569)), std::string::npos) << Asked[0];
    EXPECT_EQ(w.currentSheet(), nullptr);
    EXPECT_EQ(job.sheets.count(), sheets);
    EXPECT_EQ(w.chosenMaterial(), 1);
    EXPECT_EQ(w.palette()->material(), 1);
    expectQuantities("no sheet made");
}

TEST_F(NDetailWindowTest, DeletingTheLastLineShowsTheOneBeforeAndAnEarlierSheetKeepsTheRightOne)
{
    NDetailWindow& w = open(s2);
    ASSERT_EQ(w.currentSheet(), s2);
    command(CmdNestDeleteSheet);   // the box answers Yes
    EXPECT_EQ(w.currentSheet(), s1) << "the last line went: the one before it";
    EXPECT_EQ(job.sheets.indexOf(s1), 0);
    EXPECT_EQ(b->remaining, 3) << "its piece went back to the part";
    expectQuantities("last line deleted");

    // The first line goes while a sheet after it in the job is the next: the index behind it moved down.
    Sheet* s4 = addSheet(0, "S4", {});
    w.refresh(1);
    w.showSheet(index(s1));
    command(CmdNestDeleteSheet);
    EXPECT_EQ(w.currentSheet(), s4);
    EXPECT_EQ(a->remaining, 4);
    expectQuantities("first line deleted");
}

TEST_F(NDetailWindowTest, EachSheetKeepsItsOwnUndoHistoryWithTheStepInTheMenuText)
{
    NDetailWindow& w = open(s1);
    bool enabled = true;
    const String empty = w.undoText(false, &enabled);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(std::string(empty.c_str()), std::string(DictionaryText(1030)) + "\t[Ctrl+Z]");

    command(CmdNestEmptySheet);   // Yes
    EXPECT_EQ(s1->placedCount(), 0);
    expectQuantities("emptied");
    const String named = w.undoText(false, &enabled);
    EXPECT_TRUE(enabled);
    EXPECT_GT(named.length(), empty.length()) << named.c_str();

    command(CmdNestNextSheet);
    ASSERT_EQ(w.currentSheet(), s2);
    w.undoText(false, &enabled);
    EXPECT_FALSE(enabled) << "the second sheet has a history of its own";
    command(CmdNestUndo);
    EXPECT_EQ(s1->placedCount(), 0) << "undo on the second sheet leaves the first";
    expectQuantities("nothing undone");

    command(CmdNestPreviousSheet);
    ASSERT_EQ(w.currentSheet(), s1);
    EXPECT_EQ(std::string(w.undoText(false, &enabled).c_str()), std::string(named.c_str()));
    command(CmdNestUndo);
    EXPECT_EQ(s1->placedCount(), 2);
    w.undoText(true, &enabled);
    EXPECT_TRUE(enabled);
    expectQuantities("undone");
}

TEST_F(NDetailWindowTest, ASheetWithNcOutputAsksOnceAndNoLeavesItsBytes)
{
    s1->ncMachineNames.insertAt(new String("ZOVIZ"));
    NDetailWindow& w = open(s1);
    const std::string before = sheetBytes(s1);
    Answers = {AnswerNo};
    command(CmdNestEmptySheet);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_NE(Asked[0].find(DictionaryText(3901)), std::string::npos) << Asked[0];
    EXPECT_EQ(sheetBytes(s1), before);
    expectQuantities("refused");

    // Yes holds for the sheet: the next change asks nothing more.
    Asked.clear();
    Answers = {AnswerYes, AnswerYes};
    command(CmdNestEmptySheet);
    ASSERT_EQ(Asked.size(), 2u) << "the edit question, then the empty question: " << FirstAsked();
    EXPECT_EQ(s1->placedCount(), 0);
    Asked.clear();
    command(CmdNestUndo);
    EXPECT_TRUE(Asked.empty());
    EXPECT_EQ(s1->placedCount(), 2);
    expectQuantities("after yes");
    (void)w;
}

// A sheet whose program was made and whose remnant was stored but never taken: agreeing to change it
// takes the remnant's copy out of stock and forgets the shear lines and derived cut paths of the old
// layout. Without the remnant's file the edit is refused and nothing changes.
TEST_F(NDetailWindowTest, NDetailEditGuardTakesTheOldLayoutsRemnantOutOfStock)
{
    const String store = path("REMNANTS");
    File(store.plus("/").c_str()).createFolder();
    TheProgramPaths().addPath(PathRemnants, store.c_str());
    const String stored = store.plus("/S1-1").plus(RemnantExtension);
    const auto copiesInStore = [&] {
        RemnantRecord record;
        record.count = -99;
        Sheet::readRemnantRecord(stored.c_str(), &record);
        return record.count;
    };
    const auto madeOfIt = [&](Sheet* sheet) {
        sheet->ncMachineNames.insertAt(new String("ZOVIZ"));
        sheet->storedRemnantName = "S1-1";
        sheet->remnantTaken = 0;
        sheet->addChopLine(new ChopLine(300, true));
        sheet->derivedIslands.insertAt(new Island(IslandOuter));
    };
    madeOfIt(s1);
    NDetailWindow& w = open(s1);

    // No remnant file: the question is asked, the recreation refused, and the sheet keeps all it had.
    const std::string before = sheetBytes(s1);
    Answers = {AnswerYes, AnswerNo};
    command(CmdNestEmptySheet);
    ASSERT_GE(Asked.size(), 1u);
    EXPECT_NE(Asked[0].find(DictionaryText(2105)), std::string::npos) << Asked[0];
    EXPECT_NE(Asked[0].find(DictionaryText(3901)), std::string::npos) << Asked[0];
    EXPECT_EQ(sheetBytes(s1), before);
    EXPECT_EQ(s1->placedCount(), 2);
    EXPECT_EQ(s1->hasNcMachines(), 1);
    EXPECT_EQ(s1->chopLineCount(), 1);
    EXPECT_EQ(s1->derivedIslands.count(), 1);
    expectQuantities("refused");

    {
        Sheet remnant(0, 0, nesttest::SheetOutline(700, 400, "S1-1"), nullptr, nullptr);
        RemnantRecord record(remnant);
        record.count = 1;
        ASSERT_EQ(remnant.writeRemnantFile(stored.c_str(), &record, 1), 1);
    }
    Asked.clear();
    Answers = {AnswerYes, AnswerYes};
    command(CmdNestEmptySheet);
    ASSERT_EQ(Asked.size(), 2u) << FirstAsked();
    EXPECT_EQ(copiesInStore(), 0) << "the old layout's remnant left the stock";
    EXPECT_EQ(s1->remnantStored(), 1);
    EXPECT_EQ(s1->hasNcMachines(), 0);
    EXPECT_EQ(s1->chopLineCount(), 0);
    EXPECT_EQ(s1->derivedLayouts.count(), 0);
    EXPECT_EQ(s1->derivedIslands.count(), 0);
    expectQuantities("agreed");
    (void)w;
}

TEST_F(NDetailWindowTest, ADamagedLayoutFileLeavesTheBuiltLayout)
{
    ASSERT_TRUE(testkit::WriteBytes(NDetailWindow::layoutPath().c_str(), std::string("\x2d\xe8\x04\x01garbage", 11)));
    NDetailWindow& w = open();
    for (int id : {NestPanePalette, NestPaneSheetBar, NestPaneToolBar, NestPaneLayerBar})
        EXPECT_TRUE(w.isBarShown(id)) << id;
    EXPECT_FALSE(w.isBarShown(NestPaneValuesBar));
    // A layout written is read by the next window.
    command(CmdNestShowLayerBar);
    EXPECT_FALSE(w.isBarShown(NestPaneLayerBar));
    ASSERT_EQ(w.saveLayout(NDetailWindow::layoutPath().c_str()), 1);
    client->closeChild(window);
    window = nullptr;
    PumpMessages(10);
    NDetailWindow& again = open();
    EXPECT_FALSE(again.isBarShown(NestPaneLayerBar));
    EXPECT_TRUE(again.isBarShown(NestPaneToolBar));
    TakeScreenshot("ndetail-window-test", [](int n) { PumpMessages(n); });
}

// Each pane hidden by its menu command and the window closed at once: the layout file holds the pane
// hidden, and the next window opens without it and with the others.
TEST_F(NDetailWindowTest, APaneHiddenJustBeforeClosingStaysHidden)
{
    // The values bar starts hidden: it is shown in one window and hidden in the next.
    const struct { int pane, command; bool shownBefore; } panes[] = {{NestPanePalette, CmdNestShowPalette, true},
                                                                     {NestPaneSheetBar, CmdNestShowSheetBar, true},
                                                                     {NestPaneToolBar, CmdNestShowToolBar, true},
                                                                     {NestPaneLayerBar, CmdNestShowLayerBar, true},
                                                                     {NestPaneValuesBar, CmdNestShowValuesBar, false}};
    const auto closeAtOnce = [&] {
        SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        window = nullptr;
        PumpMessages(10);
    };
    for (const auto& pane : panes) {
        File(NDetailWindow::layoutPath().c_str()).remove();
        open();
        if (!pane.shownBefore) {
            command(pane.command);
            closeAtOnce();
            open();
            ASSERT_TRUE(window->isBarShown(pane.pane)) << pane.pane;
        }
        command(pane.command);
        ASSERT_FALSE(window->isBarShown(pane.pane)) << pane.pane;
        closeAtOnce();
        ASSERT_TRUE(FileExists(NDetailWindow::layoutPath().c_str())) << pane.pane;
        NDetailWindow& again = open();
        for (const auto& other : panes)
            EXPECT_EQ(again.isBarShown(other.pane), other.pane != pane.pane && other.shownBefore)
                << pane.pane << " " << other.pane;
        closeAtOnce();
    }
}

// A floating bar: kept floating by the next window, and hidden at once before the close, kept hidden.
TEST_F(NDetailWindowTest, AFloatingBarHiddenJustBeforeClosingStaysHidden)
{
    File(NDetailWindow::layoutPath().c_str()).remove();
    const auto closeAtOnce = [&] {
        SendMessageA(window->handle(), WM_CLOSE, 0, 0);
        window = nullptr;
        PumpMessages(10);
    };
    open();
    ASSERT_NE(window->floatBar(IntPoint(500, 400), window->bar(NestPaneToolBar), NestPaneToolBar), nullptr);
    PumpMessages(5);
    ASSERT_GE(window->floatingIndexOf(NestPaneToolBar), 0);
    closeAtOnce();
    open();
    EXPECT_TRUE(window->isBarShown(NestPaneToolBar));
    EXPECT_GE(window->floatingIndexOf(NestPaneToolBar), 0) << "floating again";
    command(CmdNestShowToolBar);
    ASSERT_FALSE(window->isBarShown(NestPaneToolBar));
    closeAtOnce();
    NDetailWindow& again = open();
    EXPECT_FALSE(again.isBarShown(NestPaneToolBar));
    EXPECT_TRUE(again.isBarShown(NestPaneSheetBar));
    command(CmdNestShowToolBar);
    EXPECT_TRUE(again.isBarShown(NestPaneToolBar)) << "shown again where it floated";
    EXPECT_GE(again.floatingIndexOf(NestPaneToolBar), 0);
}

// Sheet source 2: a new sheet is a stored remnant of the chosen material, one copy taken, without a
// question. Deleting it gives the copy back and may leave the remnant out of later choices: the next new
// sheet then finds none, says so and asks the sheet dialog, whose Cancel makes no sheet.
TEST_F(NDetailWindowTest, NewSheetsComeFromTheRemnantStoreAndPassOverARemnantGivenBack)
{
    RegisterMaterialTable();
    ASSERT_NE(MaterialsOf(*db), nullptr);
    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("ALU", {{2.0}}),
                                           materialtest::MakeMaterial("STEEL", {{1.0}})});
    const String store = path("REMNANTS");
    File(store.plus("/").c_str()).createFolder();
    TheProgramPaths().addPath(PathRemnants, store.c_str());
    const String stored = store.plus("/R1").plus(RemnantExtension);
    {
        Sheet remnant(0, 0, nesttest::SheetOutline(700, 400, "R1"), nullptr, nullptr);
        RemnantRecord record(remnant);
        record.usedPercent = 10;
        record.count = 1;
        ASSERT_EQ(remnant.writeRemnantFile(stored.c_str(), &record, 1), 1);
    }
    const auto copiesInStore = [&] {
        RemnantRecord record;
        record.count = -99;
        Sheet::readRemnantRecord(stored.c_str(), &record);
        return record.count;
    };
    options().sheetSource = 2;
    options().stockValue = 50;
    NDetailWindow& w = open(s1);
    const int before = job.sheets.count();
    // The sheet dialog, whenever it shows, is cancelled and noted.
    int dialogs = 0;
    const auto cancelDialog = [&] {
        HWND dialog = ShownThreadSheet(nullptr);
        if (!dialog)
            dialog = ShownThreadDialog(nullptr);
        if (!dialog)
            return false;
        ++dialogs;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    };

    int added = -1;
    {
        ModalScript script;
        script.then(cancelDialog);
        script.start();
        added = w.addSheet(-1, -1, true);
    }
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(added, before) << FirstAsked();
    Sheet* fromStore = w.currentSheet();
    ASSERT_EQ(fromStore, job.sheets.at(added));
    EXPECT_STREQ(fromStore->sourceRemnantName.c_str(), "R1");
    EXPECT_EQ(fromStore->remnantStored(), 1);
    EXPECT_NEAR(fromStore->extent(false).width(), 700, 1e-6);
    EXPECT_EQ(copiesInStore(), 0);
    EXPECT_TRUE(Asked.empty()) << FirstAsked();
    expectQuantities("a sheet from the store");

    fromStore->ncMachineNames.insertAt(new String("REC"));
    Answers = {AnswerYes, AnswerYes};
    EXPECT_EQ(w.deleteSheet(), 1);
    ASSERT_EQ(Asked.size(), 2u) << FirstAsked();
    EXPECT_NE(Asked[1].find(DictionaryText(3899)), std::string::npos) << Asked[1];
    EXPECT_EQ(job.sheets.count(), before);
    EXPECT_EQ(copiesInStore(), 1) << "the copy is back in the store";

    Asked.clear();
    ModalScript script;
    script.then(cancelDialog);
    script.start();
    EXPECT_EQ(w.addSheet(-1, -1, true), -1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(script.timedOut());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0], DictionaryText(3897));
    EXPECT_EQ(job.sheets.count(), before);
    EXPECT_EQ(copiesInStore(), 1);
    expectQuantities("no sheet made");
}

// Without a request target the window writes its sheet's program itself on a progress box, named from
// NC.INI, which then names the next one: a second run writes a new program in place of the first, and the
// view shows the sheet again after each. Emptying the sheet then, once agreed, deletes its program.
TEST_F(NDetailWindowTest, WithoutTheFrameTheSheetsProgramIsWrittenHereAndNumbered)
{
    const String cnc = path("cnc");
    File(cnc.plus("/").c_str()).createFolder();
    TheProgramPaths().addPath(PathCnc, cnc.c_str());
    Machine* rec = nctest::RecpostMachine("REC");
    MachinesOf(*db).machines.insertAt(rec);
    {
        NcFileNaming naming(path("").c_str(), 0);
        naming.nextSheetNumber = 100;
        ASSERT_TRUE(naming.save());
    }
    s1->assignMachine(&job, rec, nullptr);
    const auto program = [&](const char* name) { return FileExists(cnc.plus("/").plus(name).c_str()) != 0; };
    const auto nextNumber = [&] { return NcFileNaming(path("").c_str(), 0).nextSheetNumber; };
    NDetailWindow& w = open(s1);

    EXPECT_EQ(w.writeNc(), 1) << FirstAsked();
    EXPECT_TRUE(program("100.NC"));
    EXPECT_TRUE(s1->hasNcMachines());
    EXPECT_EQ(nextNumber(), 101);
    EXPECT_EQ(w.currentSheet(), s1);

    EXPECT_EQ(w.writeNc(), 1) << FirstAsked();
    EXPECT_TRUE(program("101.NC"));
    EXPECT_FALSE(program("100.NC")) << "the sheet's old program gives way to the new one";
    EXPECT_EQ(nextNumber(), 102);
    EXPECT_EQ(w.currentSheet(), s1);
    expectQuantities("after NC output");

    // A change agreed to takes the program that no longer fits the sheet off the file and the job.
    Answers = {AnswerYes, AnswerYes};
    command(CmdNestEmptySheet);
    ASSERT_EQ(Asked.size(), 2u) << FirstAsked();
    EXPECT_EQ(s1->placedCount(), 0);
    EXPECT_FALSE(program("101.NC"));
    EXPECT_FALSE(s1->hasNcMachines());
    expectQuantities("emptied after NC output");
}

// The settings taken from the settings sheet reach NESTING.BRX only for a user who may change the shop's
// settings.
TEST_F(NDetailWindowTest, TheSettingsAreWrittenOnlyWithTheRightToChangeSettings)
{
    NDetailWindow& w = open(s1);
    const unsigned rights = TheUser().rights;
    const String file = path(NestOptions::FileName);
    NestOptions working(options());
    working.partGap = 12.5;
    for (const unsigned given : {0u, 2u}) {
        File(file.c_str()).remove();
        TheUser().rights = given;
        w.applySettings(working);
        EXPECT_EQ(options().partGap, 12.5) << given;
        EXPECT_EQ(FileExists(file.c_str()), given == 2u) << given;
    }
    TheUser().rights = rights;
}

// The strips bar shows the shape nesting's count and spacing and stores them when both are numbers in range;
// a wrong one keeps the settings and takes the keys.
TEST_F(NDetailWindowTest, TheStripsBarStoresOnlyNumbersInRange)
{
    options().strips.count = 2;
    options().strips.length = 0;
    NDetailWindow& w = open(s1);
    auto find = [&](int id) {
        std::pair<int, HWND> wanted(id, nullptr);
        EnumChildWindows(w.handle(), [](HWND child, LPARAM data) {
            auto* pair = reinterpret_cast<std::pair<int, HWND>*>(data);
            if (GetDlgCtrlID(child) == pair->first)
                pair->second = child;
            return pair->second ? FALSE : TRUE;
        }, reinterpret_cast<LPARAM>(&wanted));
        return wanted.second;
    };
    HWND count = find(CmdNestStripCount);
    HWND spacing = find(CmdNestStripLength);
    ASSERT_TRUE(count && spacing);
    char text[64] = {};
    GetWindowTextA(count, text, sizeof text);
    EXPECT_STREQ(text, "2");
    GetWindowTextA(spacing, text, sizeof text);
    EXPECT_STREQ(text, "0.000000");

    struct Case {
        const char* count;
        const char* spacing;
        int storedCount;
        double storedSpacing;
    };
    const Case cases[] = {
        {"4", "12.5", 4, 12.5},
        {"0", "30", 4, 12.5},      // no strip at all
        {"3", "-1", 4, 12.5},      // a negative spacing
        {"3", "1e400", 4, 12.5},   // not finite
        {"3", "abc", 4, 12.5},
        {"3", "250", 3, 250},
    };
    // While a strips field holds the keyboard, the window's keys (Delete, the arrows) are the field's.
    auto enabledKeys = [&] {
        int n = 0;
        for (int i = 0; i < TheApp()->keyCommandCount(); ++i)
            n += TheApp()->keyCommandAt(i)->owner == &w && TheApp()->keyCommandAt(i)->enabled;
        return n;
    };
    SetFocus(w.handle());
    PumpMessages(5);
    const int active = enabledKeys();
    EXPECT_GT(active, 0);
    SetFocus(count);
    PumpMessages(5);
    EXPECT_EQ(enabledKeys(), 0);
    SetFocus(spacing);
    PumpMessages(5);
    EXPECT_EQ(enabledKeys(), 0);
    SetFocus(w.handle());
    PumpMessages(5);
    EXPECT_EQ(enabledKeys(), active);

    for (const Case& c : cases) {
        SetWindowTextA(count, c.count);
        SetWindowTextA(spacing, c.spacing);
        command(CmdNestStoreValues);
        EXPECT_EQ(options().strips.count, c.storedCount) << c.count << " " << c.spacing;
        EXPECT_DOUBLE_EQ(options().strips.length, c.storedSpacing) << c.count << " " << c.spacing;
    }
}

// ---- the part palette

int Chars(const char* text) { return 6 * static_cast<int>(std::strlen(text)); }

TEST(NestPartPaletteTexts, NamesShortenAtTheirLastDash)
{
    struct Case {
        const char* text;
        int width;
        const char* expected;
        int fits;
    } cases[] = {
        {"", 10, "", 1},
        {"DUCT", 60, "DUCT", 1},
        {"RECTANGULAR-TAPER-12", 60, "RECT...-12", 1},
        {"LONGNAMEWITHOUTDASH", 60, "LONGNAM...", 1},
        {"-LEADING", 30, "-L...", 1},                 // a leading dash keeps no ending
        {"ABCDEFGH-123456", 30, "AB...", 1},          // the ending does not fit: none is kept
        {"ABCDEFGH-123456", 10, "...", 0},
        {"ANY", 0, "...", 0},
    };
    for (const Case& c : cases) {
        int fits = -1;
        const String shown = NestPartPalette::shortenText(String(c.text), c.width, &Chars, &fits);
        EXPECT_EQ(std::string(shown.c_str()), c.expected) << c.text << " in " << c.width;
        EXPECT_EQ(fits, c.fits) << c.text;
    }
}

TEST(NestPartPaletteTexts, SizesLoseDecimalsToFitButKeepOne)
{
    struct Case {
        int content;
        const char* expected;
    } cases[] = {
        {400, "1250.000 x 600.000"},
        {110, "1250.0 x 600.0"},   // 14 characters, 84 pixels and the quantity's 18
        {100, "1250.0 x 600.0"},   // too narrow even so: one decimal stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(NestPartPalette::sizeText(1250, 600, 3, c.content, 18, &Chars).c_str()), c.expected)
            << c.content;
}

TEST(NestPartPaletteOrder, TheTruncatedDiagonalOfTheListedPartDecides)
{
    struct Case {
        std::vector<double> shown;
        double diagonal;
        int expected;
    } cases[] = {
        {{100.7}, 100.2, -1},          // 100 is not smaller than 100: after it
        {{100.7}, 101.1, 0},
        {{300, 200, 100}, 250, 1},
        {{300, 200, 100}, 50, -1},
        {{}, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NestPartPalette::insertIndex(c.shown, c.diagonal), c.expected) << c.diagonal;
}

// What the palette draws and offers, as the shop reads it: each text says what it means here, whatever
// other use its number had elsewhere.
class NestPartPaletteTextTable : public NDetailWindowTest {};

TEST_F(NestPartPaletteTextTable, EachDrawnTextSaysWhatItMeans)
{
    NDetailWindow& w = open(s1);
    NestPartPalette& palette = *w.palette();
    JobPart unlimited;
    unlimited.unlimited = 1;
    unlimited.remaining = 5;
    JobPart three;
    three.remaining = 3;
    auto emptyFor = [&palette](int material) {
        palette.setMaterial(material, 0);
        return std::string(palette.emptyText().c_str());
    };
    struct Case {
        const char* what;
        std::string shown;
        const char* expected;
    } cases[] = {
        {"an unlimited part's quantity", NestPartPalette::quantityText(unlimited).c_str(), "Unlimited"},
        {"a counted part's quantity", NestPartPalette::quantityText(three).c_str(), "x3"},
        {"the menu's none left", NestPartPalette::menuText(CmdPaletteNoneLeft).c_str(), "None Left"},
        {"the menu's unlimited switch", NestPartPalette::menuText(CmdPaletteUnlimited).c_str(), "Unlimited Quantity"},
        {"the menu's item properties", NestPartPalette::menuText(CmdPaletteProperties).c_str(), "Properties"},
        {"a material without parts to nest", emptyFor(7), "No parts left to nest"},
        {"no material chosen", emptyFor(-1), "Choose a material"},
        {"a material with parts", emptyFor(0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.what;
}

TEST_F(NDetailWindowTest, ThePaletteFollowsTheQuantityOnlySwitch)
{
    NDetailWindow& w = open(s1);
    NestPartPalette& palette = *w.palette();
    EXPECT_EQ(palette.shownCount(), 2) << "a and b of the first material";
    EXPECT_EQ(palette.shownPart(0), b) << "the larger first";

    // Every piece of a placed: with the switch on it leaves the bar, off it stays (crossed out, inert).
    a->remaining = 0;
    a->placed = 4;
    palette.setQuantityOnly(true);
    EXPECT_EQ(palette.shownCount(), 1);
    palette.setQuantityOnly(false);
    ASSERT_EQ(palette.shownCount(), 2);
    const IntRect cell = palette.cellRect(1);
    const IntPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageA(palette.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(palette.pressedPart(), -1) << "a part without pieces is not taken";
    SendMessageA(palette.handle(), WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(s1->placedCount(), 2);
}

// A cell's right-click menu: unlimited quantity (for a part of an item), none left (while pieces are left)
// and the item properties, which open on the part's item; Cancel there changes no quantity.
TEST_F(NDetailWindowTest, ACellsMenuOffersTheItemsPropertiesOnThePart)
{
    NDetailWindow& w = open(s1);
    NestPartPalette& palette = *w.palette();
    ASSERT_EQ(palette.shownPart(1), a);
    const IntRect cell = palette.cellRect(1);
    const IntPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    int sheets = 0;
    ModalScript script;
    script
        .then([&] {
            HWND menuWindow = FindWindowA("#32768", nullptr);
            if (!menuWindow || !IsWindowVisible(menuWindow))
                return false;
            HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
            for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
                char text[64] = "";
                GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
                texts.push_back(text);
                enabled.push_back((GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) == 0);
            }
            PostKey(menuWindow, VK_UP);
            PostKey(menuWindow, VK_RETURN);
            return true;
        })
        .then([&] {
            HWND dialog = ShownThreadSheet(nullptr);
            if (!dialog)
                dialog = ShownThreadDialog(nullptr);
            if (!dialog)
                return false;
            ++sheets;
            SaveScreenshot("ndetail-palette-item-properties");
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    script.start();
    const int remaining = a->remaining;
    SendMessageA(palette.handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(centre.x, centre.y));
    SendMessageA(palette.handle(), WM_RBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    PumpMessages(10);
    EXPECT_FALSE(script.timedOut());
    const std::vector<std::string> expected = {DictionaryText(556), DictionaryText(10107), DictionaryText(264)};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(enabled, (std::vector<bool>{true, a->remaining > 0, true}));
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(a->remaining, remaining);
    expectQuantities("properties cancelled");
}

TEST_F(NDetailWindowTest, ACellDraggedOutOfThePalettePlacesOnePiece)
{
    NDetailWindow& w = open(s1);
    NestPartPalette& palette = *w.palette();
    ASSERT_EQ(palette.shownPart(1), a);
    const int placedBefore = a->placed;
    const IntRect cell = palette.cellRect(1);
    const IntPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageA(palette.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(palette.pressedPart(), 1);
    SendMessageA(palette.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(centre.x + 1, centre.y));
    EXPECT_EQ(a->placed, placedBefore) << "still inside its cell";
    // Out of the bar: the part is placed, and releasing elsewhere places nothing more.
    SendMessageA(palette.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cell.right + 300, centre.y));
    PumpMessages(10);
    const int placedAfterDrag = a->placed + static_cast<int>(w.sheetView()->selectedCount());
    // The view holds the mouse now, as for a paste: the release there drops the piece.
    EXPECT_EQ(GetCapture(), w.sheetView()->handle());
    SendMessageA(w.sheetView()->handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
    PumpMessages(10);
    w.putDownSelection();
    EXPECT_EQ(a->placed, placedBefore + 1);
    EXPECT_GE(placedAfterDrag, placedBefore + 1);
    expectQuantities("dragged out");
    bool enabled = false;
    w.undoText(false, &enabled);
    EXPECT_TRUE(enabled) << "the placement is one undo step";
    command(CmdNestUndo);
    EXPECT_EQ(a->placed, placedBefore);
    expectQuantities("placement undone");
}

} // namespace

// In shape mode with the strip switch on, a chosen part takes every other shown part of its size along;
// otherwise, or for a part of another size, it goes alone.
TEST_F(NDetailWindowTest, NestPartPaletteEqualsTakesThePartsOfTheSameSizeInShapeMode)
{
    JobPart* twin = addPart(2, 100);
    twin->owner->itemType = 1;
    JobPart* almost = addPart(2, 100.0005);   // within the length tolerance
    almost->owner->itemType = 1;
    NDetailWindow& w = open(s1);
    NestPartPalette& palette = *w.palette();
    palette.refill();
    const struct {
        const char* what;
        int mode, stripSwitch;
        JobPart* chosen;
        std::vector<JobPart*> taken;
    } rows[] = {
        {"shape mode, the switch on", 2, 1, a, {a, twin, almost}},
        {"shape mode, the switch off", 2, 0, a, {a}},
        {"strips outside shape mode", 1, 1, a, {a}},
        {"no part of its size", 2, 1, b, {b}},
    };
    for (const auto& row : rows) {
        options().strips.mode = row.mode;
        options().strips.stripSwitch = row.stripSwitch;
        NestPartList list;
        EXPECT_EQ(palette.collectEquals(row.chosen, list, &options()), int(row.taken.size()) - 1) << row.what;
        std::vector<JobPart*> got;
        for (NestPartEntry* entry : list.entries)
            got.push_back(entry->part);
        std::sort(got.begin(), got.end());
        std::vector<JobPart*> wanted = row.taken;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(got, wanted) << row.what;
    }
    options().strips.mode = 0;
}

// The layer submenu of the Display menu: the view's filter entries under their heading while a cut-path
// tool keeps its working copy, the current one checked; only the heading without one. An entry chosen
// filters the view.
TEST_F(NDetailWindowTest, NDetailLayerMenuListsTheFiltersOfTheWorkingCopy)
{
    NDetailWindow& w = open(s1);
    Menu* bar = w.childMenu();
    ASSERT_NE(bar, nullptr);
    const auto layerItems = [&] {
        SendMessageA(w.handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bar->handle()), 0);
        PumpMessages(2);
        std::vector<std::pair<std::string, bool>> items;   // text, checked
        HMENU menu = bar->findMenuWithId(CmdNestLayerHeading);
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            char text[256] = {};
            GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
            if (!text[0])
                continue;   // the separator
            items.emplace_back(text, (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_CHECKED) != 0);
        }
        return items;
    };
    command(11020);   // the move tool
    auto items = layerItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, DictionaryText(180));

    command(11028);   // a link tool: the cut paths' working copy
    NDetailSheetView& view = *w.sheetView();
    ASSERT_NE(view.workingParts(), nullptr);
    const int filters = view.layerFilters().count();
    ASSERT_GT(filters, 0);
    items = layerItems();
    ASSERT_EQ(int(items.size()), filters + 1);
    EXPECT_EQ(items[0].first, DictionaryText(38));
    for (int i = 0; i < filters; ++i) {
        EXPECT_EQ(items[size_t(i + 1)].first, view.layerFilters().at(i)->text().c_str()) << i;
        EXPECT_EQ(items[size_t(i + 1)].second, i == view.layerFilterIndex()) << i;
    }
    command(CmdNestLayerFirst + filters - 1);
    EXPECT_EQ(view.layerFilterIndex(), filters - 1);
    items = layerItems();
    EXPECT_TRUE(items.back().second) << "the entry chosen is checked";
    command(11020);   // the move tool
}

// A new sheet takes the strip settings and, with the apply-edge switch, the edge options marked applied;
// strips outside shape mode cut by length take the widest strip a part still to nest needs.
TEST_F(NDetailWindowTest, ANewSheetTakesTheStripsTheTrimAndAStripLength)
{
    RegisterMaterialTable();
    ASSERT_NE(MaterialsOf(*db), nullptr);
    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("ALU", {{2.0}}),
                                           materialtest::MakeMaterial("STEEL", {{1.0}})});
    MaterialsOf(*db)->gauge(0, 0)->sheetSizes.push_back(Size(1000, 600));
    options().sheetSource = 0;
    options().strips.mode = 1;
    options().strips.selector = 1;   // by length
    options().strips.length = 0;
    options().applyEdgeOptions = 1;
    options().edges.edgeLength3 = 7;
    NDetailWindow& w = open(s1);
    const int added = w.addSheet(0, 0, false);
    ASSERT_GE(added, 0) << FirstAsked();
    auto* sheet = dynamic_cast<Sheet*>(job.sheets.at(added));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->stripSettings.mode, 1);
    EXPECT_EQ(sheet->stripSettings.selector, 1);
    EXPECT_EQ(sheet->edgeSettings.applied, 1);
    EXPECT_EQ(sheet->edgeSettings.edgeLength3, 7);
    // 3 x the part gap and the shorter side of b, the widest part still to nest of the material.
    EXPECT_NEAR(sheet->stripSettings.length, 3 * 10 + 150, 1e-6);

    options().strips.mode = 2;   // shape mode: no length given
    options().applyEdgeOptions = 0;
    const int shaped = w.addSheet(0, 0, false);
    ASSERT_GE(shaped, 0);
    auto* second = dynamic_cast<Sheet*>(job.sheets.at(shaped));
    EXPECT_EQ(second->stripSettings.mode, 2);
    EXPECT_EQ(second->stripSettings.length, 0);
    EXPECT_EQ(second->edgeSettings.applied, 0);
    options().strips.mode = 0;
    expectQuantities("sheets added");
}
