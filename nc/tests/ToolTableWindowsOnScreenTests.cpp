// The tool table windows on the test display, with the toolpost plug-in answering through the NC host: the
// machine's tool tables window (new stems, marks, deletion, writing on close, nothing written without the
// right to change the tables), the tool table editor (rules from the plug-in, item commands, Cancel and the
// close box restoring the table byte for byte), its value list (keys, key rows, copy and paste) and the
// condition questions dialog. Windows are driven by control id; with SCREENSHOT_DIR set each is photographed.

#include "nc/ToolPluginHost.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/tests/MachineScreenKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Setup.h"
#include "framework/Dispatch.h"
#include "tables/machines/MachineToolTablesWindow.h"
#include "tables/machines/ToolConditionQuestion.h"
#include "tables/machines/ToolConditionQuestionsDialog.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolRulesEditor.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/ToolTableEditing.h"
#include "tables/machines/ToolValuesList.h"

#include <commctrl.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace machinetest;

namespace {

// SetUp writes this text as TOOLBASE.TXT, and the tests take codes and names from it, so a changed
// line here changes their expected texts. BT1 is in the list to be left out: the new table dialog
// is expected to offer only CT1, MT4, DT1 and NT0.
const char* const WindowsToolBase =
    "[Tool Names]\r\n"
    "CT1 Plasma torch\r\n"
    "MT4 Marker\r\n"
    "DT1 Drill\r\n"
    "BT1 Bevel head\r\n"
    "NT0 Nothing\r\n"
    "[Tool Items]\r\n"
    "TI03=Feed,N\r\n"
    "TI05=Kerf,N\r\n"
    "TI06=Pierce size,N\r\n"
    "TI07=Pierce time,N\r\n"
    "TI08=Mark speed,N\r\n"
    "TI22=Text height,N\r\n"
    "TI32=Lead in,N\r\n"
    "TI33=Lead out,N\r\n"
    "TI34=Torches,I\r\n"
    "TI116=Feed words off,B\r\n"
    "\r\n"
    "[Tool Conditions]\r\n"
    "CC01=Island area,N\r\n"
    "CC02=Island perimeter,N\r\n";

// The message recorder's answer from now on (its list of shown messages starts again).
void AnswerWith(int answer)
{
    // The local object is gone as soon as the function returns, yet the tests count on the answer
    // holding for the boxes that follow. Since the list starts again here, read a message before
    // the next call, or it is lost.
    Messages change(answer);
}

std::string ToolWindowText(HWND window)
{
    // The buffer starts zeroed, so a window without text gives an empty string; text beyond 511
    // characters is cut.
    char text[512] = {};
    GetWindowTextA(window, text, int(sizeof text));
    return text;
}

std::string FileBytes(const String& file)
{
    return dbtest::ReadBytes(file.c_str());
}

// The bytes the table writes now.
std::string TableBytes(ToolTable& table, const String& file)
{
    {
        // The archive has a block of its own so that it is destroyed before the bytes are read
        // back; reading while it is still open could see an incomplete file.
        Archive archive(file.c_str(), ArchiveWrite, 0);
        archive.writeObject(&table);
    }
    return FileBytes(file);
}

// Gives back a bare pointer that the caller puts into machine.toolTables. A stem such as "CT1#2"
// marks a further table for the tool CT1.
ToolTable* NewTable(const char* name, const char* stem)
{
    auto* table = new ToolTable(name);
    table->stem = stem;
    return table;
}

// Each test starts with the machine "Scratch", holding the plasma tables CT1 and CT1#2, the
// toolpost plug-in and three material and gauge pairs. The tests change this machine directly and
// through the windows, then compare the two.
class ToolTableWindowsOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        // The base comes first because the folder behind put, the database and the host window
        // used below belong to it.
        MachinePageTest::SetUp();
        put("TOOLBASE.TXT", std::string(WindowsToolBase));
        InstallToolPluginHost();
        // Three pairs of thickness and gauge in all: 1.0 is gauge 20, 2.0 is gauge 14 and 1.5 is
        // gauge 16. The value list tests count on this: one open range for each pair gives 3 rows,
        // and rows are labelled by gauge, as in "Mild Steel 20".
        materials = std::make_unique<TestMaterialTable>(std::vector<TestMaterial>{
            {"Mild Steel", {{1.0, 20}, {2.0, 14}}}, {"Stainless", {{1.5, 16}}}});
        machine.name = "Scratch";
        machine.pluginPath = nctest::PluginPath("toolpost");
        machine.toolTables.insertAt(NewTable("Plasma", "CT1"));
        machine.toolTables.insertAt(NewTable("Plasma fine", "CT1#2"));
        // Runs once both tables are in, which leaves CT1 as the default of its type and CT1#2
        // merely available. A test that adds a table of another type and needs its default set
        // must call it again, as the marks test does for DT1.
        machine.ensureDefaultTools();
        // The marks test relies on this stem: it is the reason the window refuses to delete CT1.
        db->setup().defaultLayer = "CT1";
    }
    void TearDown() override
    {
        // The hooks are shared by the whole program, so the loader put in by SetUp must not stay
        // behind for the next test.
        TheToolPluginHooks().load = nullptr;
        // Dropped before the base is taken down, the reverse of the order in SetUp.
        materials.reset();
        MachinePageTest::TearDown();
    }
    // Looks the table up afresh on each call and gives null when no table has the stem. After a
    // deletion ask again by stem, as an earlier pointer may no longer be valid.
    ToolTable* tableOf(const char* stem) const
    {
        const int at = machine.findToolTable(stem, false);
        return at >= 0 ? machine.toolTable(at) : nullptr;
    }
    String machineFile(const char* name) const
    {
        // The name is added with no separator between, so the folder path has to end with one.
        String file = machine.folderPath();
        file.append(name);
        return file;
    }

    Machine machine;
    // Held by pointer so that it can be made after the base SetUp and released before the base
    // TearDown; a plain member would live longer than both.
    std::unique_ptr<TestMaterialTable> materials;
};

// Chooses the combo entry at the index as the user does.
void ChooseIndex(HWND dialog, int id, int index)
{
    HWND combo = GetDlgItem(dialog, id);
    // An index of -1, which ComboIndexStarting gives when nothing matches, clears the selection
    // instead of choosing an entry.
    SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
    // CB_SETCURSEL sends no notification by itself, so the dialog would not learn of the choice;
    // the name suggested for a new table, for one, is read right after this.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Finds the first entry that begins with the text, so a code is enough without knowing the rest:
// "DT1" finds "DT1: ..., Drill", the third entry offered, and gives 2. A short start can match
// more than one entry, and the first wins.
int ComboIndexStarting(HWND dialog, int id, const std::string& start)
{
    const std::vector<std::string> texts = ComboTexts(GetDlgItem(dialog, id));
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].rfind(start, 0) == 0)
            return int(i);
    return -1;
}

// A step that presses a button by posting its click, so that the dialog it opens runs its own loop after
// the step; then the steps for the nested dialog.
ModalScript::Step PostClick(HWND& dialog, int id)
{
    // The handle is taken by reference because it is still null when the script is put together;
    // the script's first step fills it in. The variable must therefore outlive the run of the
    // script.
    return [&dialog, id] {
        PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return true;
    };
}

// Waits for the dialog opened by the step before, lets drive fill it in, then clicks the button
// whose id drive returns. The function is copied into the step because the callers pass a
// temporary, but what it captures by reference must last until the window has closed.
ModalScript::Step InNested(HWND& outer, const std::function<int(HWND)>& drive)
{
    return [&outer, drive] {
        HWND nested = NestedDialog(outer);
        // Returning false leaves the step to be tried again until the dialog is there, so drive
        // runs only once, on an open dialog.
        if (!nested)
            return false;
        const int button = drive(nested);
        // The click comes after drive has returned, so drive has to read whatever it needs from
        // the controls before that.
        ClickItem(nested, button);
        return true;
    };
}

// Belongs between two dialogs: without it the next InNested could pick up the old dialog while it
// is still closing.
ModalScript::Step NestedGone(HWND& outer)
{
    return [&outer] { return NestedDialog(outer) == nullptr; };
}

// Makes two tables through the New button, one with the suggested name and one with a typed name.
// The first must pass over the two CT1 stems in use, and the second must become the default of a
// type that had no table yet.
TEST_F(ToolTableWindowsOnScreen, NewTablesTakeFreeStemsAndTheirTypesMarks)
{
    MachineToolTablesWindow window(&host, &machine);
    HWND h = nullptr;
    std::vector<std::string> offered;
    std::string suggestedName;
    ModalScript script;
    script.then([&] {
        // Until the window is visible the step asks to be tried again; the later steps all use the
        // handle it stores.
        h = window.handle();
        return h && IsWindowVisible(h);
    });
    script.then(PostClick(h, MachineToolTablesWindow::ItemNew));
    script.then(InNested(h, [&](HWND nested) {
        offered = ComboTexts(GetDlgItem(nested, NewToolTableDialog::ItemToolNames));
        ChooseIndex(nested, NewToolTableDialog::ItemToolNames, 0);
        // Read after the choice has been notified, since the suggestion follows from the chosen
        // tool: "Plasma torch" for CT1.
        suggestedName = ToolWindowText(GetDlgItem(nested, NewToolTableDialog::ItemName));
        SaveScreenshot("new_tool_table");
        return IDOK;
    }));
    script.then(NestedGone(h));
    script.then(PostClick(h, MachineToolTablesWindow::ItemNew));
    script.then(InNested(h, [&](HWND nested) {
        ChooseIndex(nested, NewToolTableDialog::ItemToolNames,
                    ComboIndexStarting(nested, NewToolTableDialog::ItemToolNames, "DT1"));
        SetDlgItemTextA(nested, NewToolTableDialog::ItemName, "Drill 8");
        return IDOK;
    }));
    script.then(NestedGone(h));
    std::string title;
    int drillMark = -1;
    script.then([&] {
        title = ToolWindowText(h);
        // The mark is read while the window and its tree are still open; the checks after the run
        // work on this copy.
        drillMark = window.tree()->markOf(tableOf("DT1"));
        SaveScreenshot("machine_tool_tables");
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    window.run(1);
    // Checked first, because a script that stalled leaves the later values as they were
    // initialised and the other failures would only be its consequences.
    EXPECT_FALSE(script.timedOut());

    const std::string typeName = Machine::toolTypeName(0).c_str();
    EXPECT_EQ(offered, (std::vector<std::string>{"CT1: " + typeName + ", Plasma torch",
                                                 std::string("MT4: ") + Machine::toolTypeName(1).c_str() + ", Marker",
                                                 std::string("DT1: ") + Machine::toolTypeName(4).c_str() + ", Drill",
                                                 std::string("NT0: ") + Machine::toolTypeName(6).c_str() + ", Nothing"}))
        << "the plug-in's CT, MT and DT, and NT0 always; no bevel head";
    EXPECT_EQ(suggestedName, "Plasma torch");
    EXPECT_EQ(title, std::string(TheDictionary().text(953)) + " [Scratch]");
    // With CT1 and CT1#2 in use, the number goes on to 3.
    ToolTable* made = tableOf("CT1#3");
    ASSERT_NE(made, nullptr) << "CT1 and CT1#2 are taken";
    EXPECT_STREQ(made->name.c_str(), "Plasma torch");
    std::string tools;
    for (const Tool* tool : made->tools)
        tools += std::string(tool->code.c_str()) + ",";
    EXPECT_EQ(tools, "TI06,TI32,TI33,") << "the plug-in's global code, then the default ones";
    ASSERT_EQ(made->items.count(), 1);
    EXPECT_STREQ(made->items.at(0)->code.c_str(), "TI03");
    ASSERT_EQ(made->rules.count(), 1);
    EXPECT_STREQ(made->rules.at(0)->code.c_str(), "CC01");
    EXPECT_EQ(made->rules.at(0)->items.count(), 2);
    // The marks used in these tests are 0 for not marked, 1 for available and 2 for the default of
    // the type.
    EXPECT_EQ(drillMark, 2) << "the first drilling table is its type's default";
    // The list of default stems is indexed by the same type number that toolTypeName takes, and 4
    // is the drilling type.
    EXPECT_STREQ(machine.defaultToolStems[4].c_str(), "DT1");
    ASSERT_EQ(machine.toolOrder.size(), 4u) << "CT1, CT1#2 and the two new tables";
    EXPECT_STREQ(machine.toolOrder[2].c_str(), "CT1#3");

    // Closing wrote the machine with every table; the new one reads back through the table's own reader.
    EXPECT_TRUE(window.wroteMachine());
    // The file is named after the whole stem, "#3" included, so each table of one tool keeps its
    // own file.
    Archive archive(machineFile("CT1#3.BRX").c_str(), ArchiveRead, 0);
    std::unique_ptr<ToolTable> read(archive.readObjectAs<ToolTable>());
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->stem.c_str(), "CT1#3");
    EXPECT_EQ(read->tools.count(), 3);
    EXPECT_EQ(read->rules.count(), 1);
    // Left for the outside decoder.
    const std::string kept = BINARY_DIR "/nc/tool-table.BRX";
    std::ofstream(kept, std::ios::binary) << FileBytes(machineFile("CT1#3.BRX"));
}

// Follows the rule that a type with tables keeps one default. Marks are changed by a click and by
// cycleState, then two deletions are tried, one refused and one carried out.
TEST_F(ToolTableWindowsOnScreen, MarksDeletionAndTheFirstDefaultStem)
{
    machine.toolTables.insertAt(NewTable("Drill", "DT1"));
    // Repeated for DT1, added after SetUp, so that it becomes the default drilling table.
    machine.ensureDefaultTools();
    // Everything is written first and then DT1 alone is removed from the disk, so CT1 and DT1
    // differ in whether they have a file when they are deleted.
    ASSERT_TRUE(machine.saveToFolder(true));
    ToolTable* drill = tableOf("DT1");
    ASSERT_TRUE(DeleteFileA(machineFile("DT1.BRX").c_str())) << "a table whose file was never written";
    MachineToolTablesWindow window(&host, &machine);
    int marks[6] = {};
    int afterClick = -1;
    bool asked = false;
    // Each flag starts at the value its check rejects, so a step that did not run makes the test
    // fail; that is why informed alone starts true.
    bool refusedShown = false, refusedKept = false, informed = true, drillGone = false;
    RunModal(window, [&](HWND) {
        ToolTableTree& tree = *window.tree();
        TreeItem* fine = tree.findByData(tableOf("CT1#2"));
        // A real click on the mark of CT1#2: available -> default, and CT1 is available again.
        const IntRect text = tree.itemRect(fine, true);
        // The mark stands to the left of the label, so the click goes 8 pixels before the label's
        // left edge and halfway down its height: a label starting at 40 is clicked at 32.
        SendMessageA(tree.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(text.left - 8, (text.top + text.bottom) / 2));
        SendMessageA(tree.handle(), WM_LBUTTONUP, 0, MAKELPARAM(text.left - 8, (text.top + text.bottom) / 2));
        afterClick = tree.markOf(tableOf("CT1#2"));
        marks[0] = tree.markOf(tableOf("CT1"));
        // Unmarking the default: CT1, available, takes over.
        tree.cycleState(fine);
        // The next state after 2 is 0, so the type would be left without a default; CT1, which the
        // click had put back to 1, moves up to 2.
        marks[1] = tree.markOf(tableOf("CT1#2"));
        marks[2] = tree.markOf(tableOf("CT1"));
        // Unmarking the only drilling table, answered No: it stays the default.
        AnswerWith(AnswerNo);
        tree.cycleState(tree.findByData(drill));
        // Must be asked before the next AnswerWith, which empties the list of messages.
        asked = messages.showed(4263);
        marks[3] = tree.markOf(drill);

        // The set-up's first default stem cannot be deleted.
        AnswerWith(AnswerOk);
        // CT1 is the default layer given in SetUp, so this has to end in a message with the table
        // in its caption and the table still in place.
        window.deleteTable(tableOf("CT1"));
        refusedShown = !Messages::shown().empty() && Messages::shown().front().caption.find("CT1: Plasma") != std::string::npos;
        refusedKept = tableOf("CT1") != nullptr;
        // A never-written table goes without the information box.
        AnswerWith(AnswerOk);
        window.deleteTable(drill);
        informed = messages.showed(807);
        // Asks by stem, not through the drill pointer, which must not be used after the deletion.
        drillGone = tableOf("DT1") == nullptr;
        SaveScreenshot("machine_tool_tables_marks");
        return IDOK;
    });
    EXPECT_EQ(afterClick, 2);
    EXPECT_EQ(marks[0], 1);
    EXPECT_EQ(marks[1], 0);
    EXPECT_EQ(marks[2], 2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(marks[3], 2);
    EXPECT_TRUE(refusedShown);
    EXPECT_TRUE(refusedKept);
    EXPECT_FALSE(informed);
    EXPECT_TRUE(drillGone);
    EXPECT_STREQ(machine.defaultToolStems[0].c_str(), "CT1");
    // With no table left for a type, its default falls back to the bare two-letter prefix.
    EXPECT_STREQ(machine.defaultToolStems[4].c_str(), "DT") << "no drilling table left";
    for (const String& stem : machine.toolOrder)
        EXPECT_FALSE(stem.equals(String("DT1")));
    // The tables themselves must carry the same states as the marks seen in the tree, since the
    // tree is gone once the window closes.
    EXPECT_EQ(tableOf("CT1")->state, 2);
    EXPECT_EQ(tableOf("CT1#2")->state, 0);
}

// Opens both windows without the right to change the tables and closes each with OK, the way that
// would normally keep changes. Neither the files nor the table in memory may differ afterwards.
TEST_F(ToolTableWindowsOnScreen, WithoutTheRightNothingIsWritten)
{
    ASSERT_TRUE(machine.saveToFolder(true));
    const char* files[] = {"MACHINE.BRX", "CT1.BRX", "CT1#2.BRX", "NT0.BRX"};
    std::vector<std::string> before;
    std::vector<FILETIME> times;
    for (const char* name : files) {
        // Contents and time of last writing are both noted, because a file written again with the
        // same bytes would pass a comparison of contents alone.
        before.push_back(FileBytes(machineFile(name)));
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(machineFile(name).c_str(), GetFileExInfoStandard, &data);
        times.push_back(data.ftLastWriteTime);
    }
    // Lets the clock move on, so that a file written from here on gets a different time from the
    // one noted.
    Sleep(20);
    // Switched off only after the machine was saved and before the window is made, so that the
    // files exist and the window opens without the right.
    mayChange() = false;
    MachineToolTablesWindow window(&host, &machine);
    std::string title;
    bool newEnabled = true, editEnabled = true;
    RunModal(window, [&](HWND h) {
        title = ToolWindowText(h);
        newEnabled = IsWindowEnabled(GetDlgItem(h, MachineToolTablesWindow::ItemNew));
        // A table is selected first, so that a disabled Edit button is due to the missing right
        // and not to an empty selection.
        window.tree()->select(window.tree()->findByData(tableOf("CT1")));
        editEnabled = IsWindowEnabled(GetDlgItem(h, MachineToolTablesWindow::ItemEdit));
        // Tries to change a mark all the same; the comparison at the end shows whether anything
        // reached the disk.
        window.tree()->cycleState(window.tree()->findByData(tableOf("CT1#2")));
        SaveScreenshot("machine_tool_tables_local");
        return IDOK;
    });
    EXPECT_EQ(title, std::string(TheDictionary().text(953)) + " [Scratch] (Local Editor)");
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(editEnabled);
    EXPECT_FALSE(window.wroteMachine());

    // The editor opened anyway shows the table read-only and leaves it as it was, however it closes.
    ToolTable* table = tableOf("CT1");
    // Written to a file of its own, outside the set compared below, so taking the bytes does not
    // touch CT1.BRX.
    const std::string tableBefore = TableBytes(*table, path("before.BRX"));
    ToolRulesEditor editor(&host, machine, *table);
    bool readOnly = false, addEnabled = true;
    RunModal(editor, [&](HWND h) {
        readOnly = editor.toolsGrid()->isReadOnly();
        addEnabled = IsWindowEnabled(GetDlgItem(h, ToolRulesEditor::ItemAdd));
        return IDOK;
    });
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(addEnabled);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(TableBytes(*table, path("after.BRX")) == tableBefore);

    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_TRUE(FileBytes(machineFile(files[i])) == before[i]) << files[i];
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(machineFile(files[i]).c_str(), GetFileExInfoStandard, &data);
        EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &times[i]), 0) << files[i];
    }
}

// The editor changes the table as soon as it opens, by adding the rule the plug-in supports. The
// bytes are therefore taken beforehand, and both ways of giving up the changes must lead back to
// them.
TEST_F(ToolTableWindowsOnScreen, TheEditorAddsTheSupportedRuleAndCancelRestoresEveryByte)
{
    ToolTable* table = tableOf("CT1");
    // Gives the table some contents, so that the restore has to bring back a tool and its number
    // and not just an empty table.
    table->tools.insertAt(new Tool("TI32", "Lead in", 2.5, 0));
    const std::string before = TableBytes(*table, path("before.BRX"));
    {
        // The first editor is gone at the end of this block, before a second one is made for the
        // same table.
        ToolRulesEditor editor(&host, machine, *table);
        std::vector<int> tabs;
        int tabCount = 0, shownView = -1, rows = -1;
        std::string tabText, title;
        RunModal(editor, [&](HWND h) {
            title = ToolWindowText(h);
            tabs = editor.ruleTabs();
            HWND lower = GetDlgItem(h, ToolRulesEditor::ItemLowerTabs);
            tabCount = int(SendMessageA(lower, TCM_GETITEMCOUNT, 0, 0));
            char text[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = int(sizeof text);
            // Tab 0 holds the per-material values and the rules follow it, so index 1 is the first
            // rule. This is why one entry in ruleTabs goes with two tabs in the control.
            SendMessageA(lower, TCM_GETITEMA, 1, LPARAM(&item));
            tabText = text;
            SendMessageA(lower, TCM_SETCURSEL, 1, 0);
            // TCM_SETCURSEL does not notify the parent, so the notice is built and sent by hand;
            // without it the value list would stay on its first view.
            NMHDR notice{lower, UINT_PTR(ToolRulesEditor::ItemLowerTabs), UINT(TCN_SELCHANGE)};
            SendMessageA(h, WM_NOTIFY, ToolRulesEditor::ItemLowerTabs, LPARAM(&notice));
            shownView = editor.valueList()->view();
            rows = editor.valueList()->entryCount();
            SaveScreenshot("tool_rules_editor");
            return IDCANCEL;
        });
        EXPECT_EQ(title, std::string(TheDictionary().text(951)) + " [Scratch], " + TheDictionary().text(952) + " [" +
                             Machine::toolTypeName(0).c_str() + " - Plasma]");
        EXPECT_EQ(tabs, std::vector<int>{0}) << "CC01 came with the plug-in's answer";
        EXPECT_EQ(tabCount, 2);
        EXPECT_EQ(tabText, "Island area");
        EXPECT_EQ(shownView, 1);
        EXPECT_EQ(rows, 3) << "one open range per material and gauge";
        EXPECT_TRUE(editor.wasRestored());
    }
    // CC01 was added while the editor was open, so equal bytes mean that it was taken out again
    // too.
    EXPECT_TRUE(TableBytes(*table, path("cancelled.BRX")) == before) << "Cancel restores every byte";

    // The close box, answered No, does the same.
    ToolRulesEditor closed(&host, machine, *table);
    // Set before the run, because the question about saving comes up while the window is closing.
    AnswerWith(AnswerNo);
    ModalScript script;
    HWND h = nullptr;
    script.then([&] {
        h = closed.handle();
        return h && IsWindowVisible(h);
    });
    script.then([&] {
        // Changes the table directly, giving the editor a difference to ask about and to undo.
        table->tools.insertAt(new Tool("TI22", "Text height", 0.0, 0));
        // Posted, so that the question and the closing take place after this step has returned.
        PostMessageA(h, WM_CLOSE, 0, 0);
        return true;
    });
    script.start();
    closed.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(Messages::shown().empty() ? std::string() : Messages::shown().back().text, "Save Changes?");
    EXPECT_TRUE(closed.wasRestored());
    EXPECT_TRUE(TableBytes(*table, path("closed.BRX")) == before) << "close box and No restore every byte";
}

// Adds one item and tries two moves, one to the place where the item already is and one that is
// declined. Only the addition may leave a trace in the table.
TEST_F(ToolTableWindowsOnScreen, ItemCommandsStayWithinWhatThePlugInSupports)
{
    // A marking table with CC01 and CC02, of which the plug-in supports CC02 alone.
    auto* marker = NewTable("Marker", "MT4");
    marker->rules.insertAt(new ToolRule("CC01", "Island area", 0));
    marker->rules.insertAt(new ToolRule("CC02", "Island perimeter", 0));
    // The rule needs an item of its own here: the declined move starts from it, and it also makes
    // TI08 an item in use, which Add must not offer.
    marker->rules.at(1)->items.insertAt(new ToolItem("TI08", "Mark speed", 0));
    machine.toolTables.insertAt(marker);
    ToolRulesEditor editor(&host, machine, *marker);
    HWND h = nullptr;
    std::vector<int> tabs;
    std::string lastRow, sameMessage, chooserEntries;
    int toolsAfterAdd = -1, toolsAfterSame = -1;
    bool declinedKept = false;
    ModalScript script;
    script.then([&] {
        h = editor.handle();
        return h && IsWindowVisible(h);
    });
    script.then([&] {
        tabs = editor.ruleTabs();
        return true;
    });
    // Add TI22 to the tools.
    script.then(PostClick(h, ToolRulesEditor::ItemAdd));
    script.then(InNested(h, [&](HWND nested) {
        // Entries are joined with a semicolon after each, so finding "TI22: Text height;" means
        // that the entry ends there.
        for (const std::string& entry : ComboTexts(GetDlgItem(nested, ToolItemChooser::ItemItems)))
            chooserEntries += entry + ";";
        ChooseIndex(nested, ToolItemChooser::ItemItems, ComboIndexStarting(nested, ToolItemChooser::ItemItems, "TI22"));
        // In the list of destinations 0 stands for the tools and 1 for the per-material items.
        SendMessageA(GetDlgItem(nested, ToolItemChooser::ItemDestinations), LB_SETCURSEL, 0, 0);
        SaveScreenshot("tool_item_chooser");
        return IDOK;
    }));
    script.then(NestedGone(h));
    script.then([&] {
        toolsAfterAdd = marker->tools.count();
        Multibox* grid = editor.toolsGrid();
        // A new tool goes to the end, so the grid's last row has to show it.
        lastRow = grid->cell(0, grid->rowCount() - 1)->displayText(CellPosition(0, grid->rowCount() - 1)).c_str();
        AnswerWith(AnswerOk);
        return true;
    });
    // Moving TI22 to the tools, where it is: message 682, nothing changes.
    script.then(PostClick(h, ToolRulesEditor::ItemMove));
    script.then(InNested(h, [&](HWND nested) {
        ChooseIndex(nested, ToolItemChooser::ItemItems, ComboIndexStarting(nested, ToolItemChooser::ItemItems, "TI22"));
        SendMessageA(GetDlgItem(nested, ToolItemChooser::ItemDestinations), LB_SETCURSEL, 0, 0);
        return IDOK;
    }));
    script.then(NestedGone(h));
    script.then([&] {
        // The list was emptied just before the move, so the last message can only come from it.
        sameMessage = Messages::shown().empty() ? "" : Messages::shown().back().text;
        toolsAfterSame = marker->tools.count();
        // Has to be in place before the next Move, whose question about removing values is to be
        // declined.
        AnswerWith(AnswerCancel);
        return true;
    });
    // Moving the rule's TI08 to the per-material items, the removal declined: the move is dropped.
    script.then(PostClick(h, ToolRulesEditor::ItemMove));
    script.then(InNested(h, [&](HWND nested) {
        ChooseIndex(nested, ToolItemChooser::ItemItems, ComboIndexStarting(nested, ToolItemChooser::ItemItems, "TI08"));
        SendMessageA(GetDlgItem(nested, ToolItemChooser::ItemDestinations), LB_SETCURSEL, 1, 0);
        return IDOK;
    }));
    script.then(NestedGone(h));
    script.then([&] {
        // Three signs that TI08 stayed where it was: its place is still 3, the per-material items
        // are empty and the second rule still has its one item.
        declinedKept = ToolItemPlace(*marker, "TI08") == 3 && marker->items.isEmpty()
                       && marker->rules.at(1)->items.count() == 1;
        SaveScreenshot("tool_rules_editor_items");
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    editor.run(1);
    EXPECT_FALSE(script.timedOut());
    // The numbers in ruleTabs are positions in the table's list of rules, not of tabs: CC02 is the
    // second rule, hence 1.
    EXPECT_EQ(tabs, std::vector<int>{1}) << "one tab, for the CC02 rule";
    EXPECT_NE(chooserEntries.find("TI22: Text height;"), std::string::npos) << chooserEntries;
    EXPECT_EQ(chooserEntries.find("TI08"), std::string::npos) << "an item in use is not offered";
    EXPECT_EQ(toolsAfterAdd, 1);
    ASSERT_EQ(marker->tools.count(), 1);
    EXPECT_STREQ(marker->tools.at(0)->code.c_str(), "TI22");
    EXPECT_EQ(marker->tools.at(0)->number, 0.0);
    EXPECT_EQ(lastRow, "Text height");
    EXPECT_EQ(sameMessage, TheDictionary().text(682));
    EXPECT_EQ(toolsAfterSame, 1);
    EXPECT_TRUE(declinedKept);
}

// Works on 7 rows: three for each Mild Steel gauge and one for Stainless. Adding a key to two rows
// gives 9, deleting one row gives 8, and deleting the copied row's record must leave nothing to
// paste.
TEST_F(ToolTableWindowsOnScreen, TheValueListShowsKeysEditsKeyRowsAndPastesOnlyWhatIsStillThere)
{
    ToolTable* table = tableOf("CT1");
    table->rules.insertAt(new ToolRule("CC01", "Island area", 0));
    table->rules.at(0)->items.insertAt(new ToolItem("TI05", "Kerf", 0));
    // Called once the rule and its item are in the table, so that each record gets a rule table
    // for the loop below to fill.
    AddRecordsForEveryMaterial(*table);
    for (ToolMaterialRecord* record : table->materialRecords) {
        ToolRuleTable* rules = record->ruleTables.at(0);
        rules->insertNumberKey(OpenRangeKey, 1);
        // Stainless keeps the open range alone, which is the row whose deletion is refused later.
        if (record->materialName.equals(String("Stainless")))
            continue;
        rules->insertNumberKey(20.0, 1);
        rules->insertNumberKey(50.0, 1);
        // Keys are kept in rising order with the open range last, so index 1 is the 50 row.
        // Thickness 1.0 stores 10 and thickness 2.0 stores 20, which makes the row recognisable
        // when it is copied.
        rules->rows.at(1)->numbers[0] = record->thickness * 10;   // the 50 row
    }
    ToolRulesEditor editor(&host, machine, *table);
    HWND h = nullptr;
    std::vector<std::string> keys;
    std::vector<std::string> afterInsert;
    int entriesAfterDelete = -1;
    bool refusedTold = false;
    bool pasteEnabled = true;
    std::vector<double> untouched;
    ToolValuesList* list = nullptr;
    // Joins material, gauge and key of each row as shown. It reads list by reference, so it may
    // only be called once the second step has set it.
    auto keyTexts = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < list->itemCount(); ++i)
            texts.push_back(std::string(list->cellText(i, 0).c_str()) + " " + list->cellText(i, 1).c_str() + " " +
                            list->cellText(i, 2).c_str());
        return texts;
    };
    ModalScript script;
    script.then([&] {
        h = editor.handle();
        return h && IsWindowVisible(h);
    });
    script.then([&] {
        editor.selectTab(1);
        list = editor.valueList();
        // A fixed order makes the row numbers below meaningful: 0 to 2 are gauge 20, 3 to 5 gauge
        // 14 and 6 is Stainless.
        list->sortItems(0, false, true);
        keys = keyTexts();
        // Rows 0 and 3: the 20 rows of both Mild Steel gauges.
        list->selectOnly(list->itemIndex(0), false);
        list->selectItems(list->itemIndex(3), false);
        // Posted because the command opens a dialog that runs its own loop; sent directly, it
        // would hold up this step and the script with it.
        PostMessageA(list->handle(), WM_COMMAND, ToolValuesList::CommandAddKey, 0);
        return true;
    });
    script.then(InNested(h, [&](HWND nested) {
        // 35 falls between 20 and 50, so each selected gauge gets a new second row: the texts to
        // look for are at 1 and, after four rows of the first gauge, at 5.
        SetDlgItemTextA(nested, RuleKeyDialog::ItemKey, "35");
        return IDOK;
    }));
    script.then(NestedGone(h));
    script.then([&] {
        afterInsert = keyTexts();
        SaveScreenshot("tool_values_list");
        // The Stainless open range is refused, the Mild Steel 1.0 row of 20 goes.
        list->selectOnly(list->itemIndex(0), false);
        list->selectItems(list->itemIndex(list->itemCount() - 1), false);
        AnswerWith(AnswerOk);
        list->deleteKeyRows();
        // Both outcomes come from one call: the refused row is reported and the other selected row
        // is still deleted.
        refusedTold = messages.showed(2424);
        entriesAfterDelete = list->entryCount();
        // Copy a row, delete its record: nothing is left to paste.
        list->selectOnly(list->itemIndex(0), false);
        list->copyEntry();
        AnswerWith(AnswerYes);
        list->deleteRecord();
        // The rows have moved up after the deletion, so a row is selected again before asking
        // about Paste; otherwise it could be off for want of a selection.
        list->selectOnly(list->itemIndex(0), false);
        pasteEnabled = list->commandEnabled(ToolValuesList::CommandPaste);
        const ToolValueEntry* entry = list->entryAt(0);
        untouched = entry->valueRow()->numbers;
        list->pasteEntries();
        // The comparison is made before the result is added at the end, as 1.0 for unchanged and
        // 0.0 for changed, so the outcome outlasts the window and its list.
        untouched.push_back(entry->valueRow()->numbers == untouched ? 1.0 : 0.0);
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    editor.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(keys, (std::vector<std::string>{"Mild Steel 20 <=20.0", "Mild Steel 20 <=50.0", "Mild Steel 20 >50.0",
                                             "Mild Steel 14 <=20.0", "Mild Steel 14 <=50.0", "Mild Steel 14 >50.0",
                                             std::string("Stainless 16 ") + TheDictionary().text(8812)}));
    ASSERT_EQ(afterInsert.size(), 9u);
    EXPECT_EQ(afterInsert[1], "Mild Steel 20 <=35.0");
    EXPECT_EQ(afterInsert[5], "Mild Steel 14 <=35.0");
    // The new 35 row copies the 50 row it was cut from.
    const ToolRuleTable* thin = table->selectMaterialByName("Mild Steel", 2.0, 0)->ruleTables.at(0);
    // The 2.0 record is looked at because the 1.0 one was deleted. Its keys are now 20, 35, 50 and
    // the open range.
    ASSERT_EQ(thin->keys.size(), 4u);
    // The 50 row held 2.0 * 10, and the 35 row must have taken over that 20.
    EXPECT_EQ(thin->rows.at(1)->numbers[0], 20.0);
    EXPECT_TRUE(refusedTold);
    EXPECT_EQ(entriesAfterDelete, 8);
    EXPECT_FALSE(pasteEnabled) << "the copied row's record is gone";
    ASSERT_FALSE(untouched.empty());
    EXPECT_EQ(untouched.back(), 1.0) << "paste changed nothing";
}

// One item of each kind, shown once with the right to change the tables and once without. The
// texts must be the same both times; only the grid's read-only state follows the right.
TEST_F(ToolTableWindowsOnScreen, TheValuesDialogShowsOneRowByItsItemsKinds)
{
    ToolTable* table = tableOf("CT1");
    table->items.insertAt(new ToolItem("TI03", "Feed", ToolKindNumber));
    table->items.insertAt(new ToolItem("TI34", "Torches", ToolKindInteger));
    table->items.insertAt(new ToolItem("TI116", "Feed words off", ToolKindYesNo));
    table->items.insertAt(new ToolItem("TI90", "Program", ToolKindText));
    // Comes after the items, so that each new record has a row of values to match them.
    AddRecordsForEveryMaterial(*table);
    ToolValueRow* row = table->selectMaterialByName("Stainless", 1.5, 0)->rows.at(0);
    // Three numbers for four items: the first three fill Feed, Torches and Feed words off, and the
    // fourth item, a text, has no entry of its own in either list.
    row->numbers = {2500.0, 3.0, 1.0};   // stored short: the dialog pads it
    row->texts = {String(), String(), String()};
    for (bool right : {true, false}) {
        mayChange() = right;
        ToolRulesEditor editor(&host, machine, *table);
        HWND h = nullptr;
        std::vector<std::string> labels, values;
        bool readOnly = !right;
        ModalScript script;
        script.then([&] {
            h = editor.handle();
            return h && IsWindowVisible(h);
        });
        script.then([&] {
            ToolValuesList* list = editor.valueList();
            list->sortItems(0, false, true);
            // Sorted by material, the last row is the Stainless one prepared above.
            list->selectOnly(list->itemIndex(list->itemCount() - 1), false);
            // Without the right the menu's edit is off; the row still opens (read-only) by activation, which
            // runs the same command.
            PostMessageA(list->handle(), WM_COMMAND, ToolValuesList::CommandEdit, 0);
            return true;
        });
        script.then(InNested(h, [&](HWND nested) {
            // If the nested window is of another type the grid stays null and nothing is
            // collected, so the check of the labels fails without a crash.
            auto* dialog = dynamic_cast<ToolValuesDialog*>(WindowFromHandle(nested));
            Multibox* grid = dialog ? dialog->grid() : nullptr;
            for (int r = 0; grid && r < grid->rowCount(); ++r) {
                labels.push_back(grid->cell(0, r)->displayText(CellPosition(0, r)).c_str());
                values.push_back(grid->cell(1, r)->displayText(CellPosition(1, r)).c_str());
            }
            readOnly = grid && grid->isReadOnly();
            if (right)
                SaveScreenshot("tool_values_dialog");
            return IDOK;
        }));
        script.then(NestedGone(h));
        script.then([&] {
            // Leaves the editor by Cancel, so the first round does not store changes that the
            // second would see.
            ClickItem(h, IDCANCEL);
            return true;
        });
        script.start();
        editor.run(1);
        EXPECT_FALSE(script.timedOut());
        SCOPED_TRACE(right ? "with the right" : "without the right");
        EXPECT_EQ(labels, (std::vector<std::string>{TheDictionary().text(134), TheDictionary().text(10), "Feed",
                                                   "Torches", "Feed words off", "Program"}));
        ASSERT_EQ(values.size(), 6u);
        EXPECT_EQ(values[0], "Stainless");
        EXPECT_EQ(values[1], "16");
        // Material and gauge take the first two rows, so the items' values start at index 2.
        EXPECT_EQ(values[2], "2500");
        EXPECT_EQ(values[3], "3");
        EXPECT_EQ(values[5], DefaultToolText()) << "the padded text";
        EXPECT_EQ(readOnly, !right);
    }
}

// The two questions keep their answers differently: a question with text choices stores the index
// of the choice, one with number choices the number itself.
TEST_F(ToolTableWindowsOnScreen, TheConditionQuestionsLoadAndStoreTheirAnswers)
{
    DynPtrArray<ToolConditionQuestion> questions;
    // Answer 1.0 is the second choice, so the cell starts with "B"; choosing "A" stores 0.0.
    questions.insertAt(new ToolConditionQuestion("Island area CT1", "CC01 CT1", 1.0,
                                                 std::vector<String>{String("A"), String("B")}));
    questions.insertAt(new ToolConditionQuestion("Island perimeter CT1", "CC02 CT1", 20.0,
                                                 std::vector<double>{20.0, 50.0}));
    ToolConditionQuestionsDialog dialog(&host, questions, "Scratch, sheet 1, Mild Steel 1.0", "Before sheet 1");
    std::string shown[2], header, caption;
    int rows = -1;
    HWND h = nullptr;
    // Gives null until the cell has its editor open; the steps below then return false and are
    // tried again.
    auto editorOf = [&](int row) -> HWND {
        MultiboxCell* cell = dialog.grid()->cell(1, row);
        return cell && cell->editorWindow() ? cell->editorWindow()->handle() : nullptr;
    };
    ModalScript script;
    script.then([&] {
        h = dialog.handle();
        return h && IsWindowVisible(h);
    });
    script.then([&] {
        Multibox* grid = dialog.grid();
        rows = grid->rowCount();
        for (int r = 0; r < 2; ++r)
            shown[r] = grid->cell(1, r)->displayText(CellPosition(1, r)).c_str();
        header = ToolWindowText(GetDlgItem(h, ToolConditionQuestionsDialog::ItemHeader));
        caption = ToolWindowText(h);
        SaveScreenshot("tool_condition_questions");
        // The text question: "A" chosen in its list.
        grid->setCurrentCell(CellPosition(1, 0), false);
        return true;
    });
    script.then([&] {
        HWND combo = editorOf(0);
        if (!combo)
            return false;
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        // The combo sits inside the grid, so the notification goes to its own parent and not to
        // the dialog.
        SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
        // Going to the second row leaves the first cell with its choice made; the next step then
        // waits for the number cell's editor.
        dialog.grid()->setCurrentCell(CellPosition(1, 1), true);
        return true;
    });
    // The number question: 35, none of the choices, typed.
    script.then([&] {
        HWND combo = editorOf(1);
        if (!combo)
            return false;
        // A combo that can be typed into holds its edit control as a child, and the characters
        // have to go there; without a child the editor itself receives them.
        HWND edit = GetWindow(combo, GW_CHILD);
        HWND target = edit ? edit : combo;
        // Selects the text already there, so that the first character typed replaces "*20.0" and
        // the result is 35.
        SendMessageA(target, EM_SETSEL, 0, -1);
        for (char c : std::string("35"))
            PostMessageA(target, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        return true;
    });
    script.then([&] {
        // OK has a step to itself, so that the posted characters can be taken in before the dialog
        // closes.
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(shown[0], "B");
    EXPECT_EQ(shown[1], "*20.0") << "a named choice shows its name";
    EXPECT_EQ(header, "Scratch, sheet 1, Mild Steel 1.0");
    EXPECT_EQ(caption, "Before sheet 1");
    EXPECT_EQ(questions.at(0)->answer, 0.0);
    EXPECT_STREQ(questions.at(0)->answerText().c_str(), "A");
    EXPECT_EQ(questions.at(1)->answer, 35.0) << "a typed answer outside the choices is kept";
    // The questions were made with new and the dialog only borrows them, so the test deletes them
    // itself once the answers have been checked.
    questions.deleteAllObjects();

    // No questions: an empty grid.
    DynPtrArray<ToolConditionQuestion> none;
    ToolConditionQuestionsDialog empty(&host, none, "", nullptr);
    // Starts at -1, so that 0 can only come from the grid itself.
    int emptyRows = -1;
    RunModal(empty, [&](HWND) {
        emptyRows = empty.grid()->rowCount();
        return IDOK;
    });
    EXPECT_EQ(emptyRows, 0);
}

}  // namespace
