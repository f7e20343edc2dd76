// The report template editors on the test display, driven through their buttons, tool bar, list and menus:
// New takes the next free REPORTn name, a rename onto an existing file is refused and one typed with a
// folder stays in the reports folder, widths fit to 100, the first group does not move up, the nest editor
// offers no print without sheets, a read-only template is never written, and a template edited and saved
// reloads as a list report and prints with its columns (the printout is kept in the build, in
// layouts/template-editor, for check_template_print.sh). With SCREENSHOT_DIR set every editor is
// photographed.

#include "ReportKit.h"

#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/ReportListView.h"
#include "controls/ToolBar.h"
#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "layouts/ListReport.h"
#include "layouts/ReportTemplateReader.h"
#include "nesting/Sheet.h"
#include "reports/ReportSettings.h"
#include "reports/templates/ColumnPages.h"
#include "reports/templates/FieldFormatPage.h"
#include "layouts/ReportTemplateEditor.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

using namespace reportkit;
using testkit::ScratchFolder;

namespace {

// Two fields of the item palette: the item's name and its pattern number.
enum : int { ItemNameField = 43, PatternField = 80 };

class PaletteField : public ItemField {
public:
    using ItemField::ItemField;
    ReportField* clone() const override { return new PaletteField(*this); }
    void valueText(String& out, int, int, UnitCode unit, int) const override
    {
        out = "";
        if (const JobItem* item = this->item()) {
            if (id == PatternField)
                format(out, item->patternNumber, unit);
            else
                out = item->itemName;
        }
    }
};

int beeps = 0;
void CountBeep(unsigned, unsigned)
{
    ++beeps;
}

class ReportTemplateEditorOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        InstallReportTemplateReaders();
        GetTableRegistry().add(new PaletteField(ItemNameField, "Item name", 0));
        GetTableRegistry().add(new PaletteField(PatternField, "Pattern", FieldKindPlainNumber | FieldNumeric));
        settings.reportsFolder = folder.path;
        previous = SetUnattended(true, &shown);
        beeps = 0;
        oldBeep = SetBeepHandler(&CountBeep);
    }
    void TearDown() override
    {
        SetBeepHandler(oldBeep);
        SetUnattended(previous, nullptr);
        PumpMessages(5);
        SetFileAttributesA((folder / "REPORT1.IRP").c_str(), FILE_ATTRIBUTE_NORMAL);
        OnScreenReportFixture::TearDown();
    }

    // A template of one group with a column of each field.
    void writeTemplate(const char* name, const char* title)
    {
        ListReport report;
        report.title = title;
        auto* group = report.sections.insertAt(new ColumnSet());
        group->columns.insertAt(new FilterTerm(ItemNameField, 50));
        group->columns.insertAt(new FilterTerm(PatternField, 50));
        ASSERT_EQ(report.save((folder / name).c_str(), false), 1);
    }
    void addItems(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* item = new JobItem();
            item->itemName.format("Duct %d", i + 1);
            item->patternNumber = 100 + i;
            job.addItem(item, false, false);
        }
    }

    // Runs the editor, calls look once it is shown, then presses OK (1) or Cancel (2).
    void run(ReportTemplateEditor& editor, const std::function<void(HWND)>& look, int button)
    {
        ModalScript script;
        script.then([&] { return editor.handle() != nullptr && IsWindowVisible(editor.handle()); }).then([&] {
            PumpMessages(5);
            look(editor.handle());
            ClickItem(editor.handle(), button);
            return true;
        });
        script.start(40, 60000);
        editor.run(1);
        EXPECT_TRUE(script.finished());
    }
    // A tool bar button pressed: the bar sends its command to the editor.
    static void Tool(ReportTemplateEditor& editor, int id)
    {
        SendMessageA(editor.handle(), WM_COMMAND, MAKEWPARAM(id, 1), reinterpret_cast<LPARAM>(editor.toolBar()->handle()));
    }
    static bool ToolEnabled(ReportTemplateEditor& editor, int id)
    {
        ToolBar* bar = editor.toolBar();
        const int at = bar->indexOf(id);
        return at >= 0 && bar->item(at)->enabled != 0;
    }
    // A line of the column list chosen as a click does.
    static void ChooseLine(HWND editor, int index)
    {
        HWND list = GetDlgItem(editor, ReportTemplateEditor::ItemColumns);
        SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(editor, WM_COMMAND, MAKEWPARAM(ReportTemplateEditor::ItemColumns, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }
    // A field of the palette chosen as a click does.
    static void ChooseField(ReportTemplateEditor& editor, int fieldId)
    {
        ReportListView* palette = editor.fieldPalette();
        const int at = palette->findRow(reinterpret_cast<void*>(static_cast<intptr_t>(fieldId)));
        ASSERT_GE(at, 0) << fieldId;
        palette->clickRow(at, false, false);
    }
    std::string said() const { return shown.c_str(); }

    ScratchFolder folder;
    ReportSettings settings;
    Job job;
    ControlHost host{IntRect(0, 0, 1000, 700)};
    String shown;
    bool previous = false;
    BeepHandler oldBeep = nullptr;
};

} // namespace

TEST_F(ReportTemplateEditorOnScreen, NewTakesTheNextFreeNameAndARenameOntoAnExistingFileIsRefused)
{
    writeTemplate("REPORT1.IRP", "First");
    writeTemplate("REPORT2.IRP", "Second");
    ItemReportEditor editor(&host, &settings, &job);
    std::string newPath, afterRefusal, escaped, title;
    int countAfterNew = 0, countBefore = 0, countAfterDelete = 0;
    std::string chosenName;
    run(editor, [&](HWND h) {
        title = WindowText(h);
        countBefore = editor.templateCount();
        Tool(editor, ReportTemplateEditor::ItemNew);
        countAfterNew = editor.templateCount();
        newPath = editor.currentTemplate()->path.c_str();
        // Renaming the new template to the first one's file.
        editor.renameTemplate("REPORT1");
        afterRefusal = editor.currentTemplate()->path.c_str();
        // A typed folder is dropped: the template stays in the reports folder.
        editor.renameTemplate("..\\x");
        escaped = editor.currentTemplate()->path.c_str();
        SaveScreenshot("item-report-editor");
        // The second template deleted (Yes answered): the list keeps the other two.
        // The second template chosen in the tool bar's combo box, as the list's click tells the bar.
        HWND combo = editor.templateBox()->handle();
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
        SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(ReportTemplateEditor::ItemTemplates, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        chosenName = editor.currentTemplate()->name.c_str();
        Tool(editor, ReportTemplateEditor::ItemDeleteTemplate);
        countAfterDelete = editor.templateCount();
    }, IDOK);
    EXPECT_NE(title.find(TheDictionary().text(239)), std::string::npos) << title;
    EXPECT_EQ(countBefore, 2);
    EXPECT_EQ(countAfterNew, 3);
    EXPECT_EQ(std::string(FileNamePart(newPath.c_str(), false).c_str()), "REPORT3.IRP");
    EXPECT_EQ(afterRefusal, newPath) << "the refused rename keeps the template's file";
    EXPECT_NE(said().find(TheDictionary().text(1638)), std::string::npos) << said();
    EXPECT_EQ(std::string(FileNamePart(escaped.c_str(), false).c_str()), "x.IRP");
    EXPECT_EQ(std::string(FolderPart(escaped.c_str(), false).c_str()), std::string(folder.path.c_str()));
    EXPECT_TRUE(FileExists((folder / "x.IRP").c_str()));
    EXPECT_FALSE(FileExists((folder / "../x.IRP").c_str())) << "nothing written outside the reports folder";
    EXPECT_FALSE(FileExists((folder / "REPORT3.IRP").c_str())) << "renamed, not copied";
    EXPECT_EQ(chosenName, "Second");
    EXPECT_EQ(countAfterDelete, 2);
    EXPECT_FALSE(FileExists((folder / "REPORT2.IRP").c_str()));
    ListReport first;
    ASSERT_EQ(first.load((folder / "REPORT1.IRP").c_str()), 1);
    EXPECT_STREQ(first.title.c_str(), "First") << "the existing file is left as it was";
    DeleteFileA((folder / "../x.IRP").c_str());
}

TEST_F(ReportTemplateEditorOnScreen, AnEditedTemplateReloadsAndPrintsWithItsColumns)
{
    writeTemplate("REPORT1.IRP", "Weekly");
    addItems(3);
    ItemReportEditor editor(&host, &settings, &job);
    CreateDirectoryA(BINARY_DIR "/layouts/template-editor", nullptr);
    const std::string printed = BINARY_DIR "/layouts/template-editor/item-template.ps";
    DeleteFileA(printed.c_str());
    editor.printFile = printed.c_str();
    std::vector<double> fitted;
    int groupsAfterUp = 0, beepsAfterUp = 0;
    bool printOffered = false;
    ModalScript script;
    script.then([&] { return editor.handle() != nullptr && IsWindowVisible(editor.handle()); })
        .then([&] {
            HWND h = editor.handle();
            // A third column after the second: the pattern again, then the name column renamed.
            ChooseLine(h, 2);
            ChooseField(editor, PatternField);
            ClickItem(h, ReportTemplateEditor::ItemAdd);
            ChooseLine(h, 1);
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(ReportTemplateEditor::MenuRename, 0), 0);
            return true;
        })
        .then([&] {
            HWND box = ShownThreadDialog(editor.handle());
            if (!box)
                return false;
            SetDlgItemTextA(box, 1249, "Duct name");
            ClickItem(box, IDOK);
            return true;
        })
        .then([&] {
            if (ShownThreadDialog(editor.handle()))
                return false;
            HWND h = editor.handle();
            ColumnSet* group = editor.report().sections.at(0);
            if (group->columns.count() != 3)
                return true;
            // Widths typed on the layout page and the printed heading on the format page, column by column;
            // each is stored as the next line is chosen.
            const char* widths[] = {"60", "30", "20"};
            for (int i = 0; i < 3; i++) {
                ChooseLine(h, i + 1);
                SetDlgItemTextA(editor.columnPages()->layoutPage()->handle(), ColumnLayoutPage::ItemWidth, widths[i]);
                if (i == 0)
                    SetDlgItemTextA(editor.columnPages()->formatPage()->handle(), FieldFormatPage::ItemCaption,
                                    "Duct heading");
            }
            ChooseLine(h, 0);
            Tool(editor, ReportTemplateEditor::ItemFitWidths);
            for (const FilterTerm* column : group->columns)
                fitted.push_back(column->width);
            // The first group up: a beep and nothing else.
            ChooseLine(h, 0);
            ClickItem(h, ReportTemplateEditor::ItemUp);
            beepsAfterUp = beeps;
            groupsAfterUp = editor.report().sections.count();
            printOffered = ToolEnabled(editor, ReportTemplateEditor::ItemPrint);
            SaveScreenshot("item-report-editor-columns");
            Tool(editor, ReportTemplateEditor::ItemPrint);
            ClickItem(h, IDOK);
            return true;
        });
    script.start(40, 60000);
    editor.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(fitted, (std::vector<double>{54.55, 27.27, 18.18}));
    EXPECT_EQ(beepsAfterUp, 1);
    EXPECT_EQ(groupsAfterUp, 1);
    EXPECT_TRUE(printOffered);
    EXPECT_TRUE(editor.accepted);
    EXPECT_STREQ(settings.lastItemReport.c_str(), "Weekly");

    ListReport reloaded;
    ASSERT_EQ(reloaded.load((folder / "REPORT1.IRP").c_str()), 1);
    ASSERT_EQ(reloaded.sections.count(), 1);
    const ColumnSet* group = reloaded.sections.at(0);
    ASSERT_EQ(group->columns.count(), 3);
    EXPECT_EQ(group->columns.at(0)->fieldId, ItemNameField);
    EXPECT_STREQ(group->columns.at(0)->caption.c_str(), "Duct name");
    EXPECT_STREQ(const_cast<FilterTerm*>(group->columns.at(0))->record()->caption.c_str(), "Duct heading");
    EXPECT_EQ(group->columns.at(2)->fieldId, PatternField);
    EXPECT_DOUBLE_EQ(group->columns.at(0)->width, 54.55);
    EXPECT_NE(testkit::ReadBytes(printed.c_str()).find("%%Page:"), std::string::npos) << "printed to the file";
}

TEST_F(ReportTemplateEditorOnScreen, AReadOnlyTemplateIsShownButNeverWritten)
{
    writeTemplate("REPORT1.IRP", "Locked");
    const std::string before = testkit::ReadBytes((folder / "REPORT1.IRP").c_str());
    SetFileAttributesA((folder / "REPORT1.IRP").c_str(), FILE_ATTRIBUTE_READONLY);
    ItemReportEditor editor(&host, &settings, &job);
    bool addEnabled = true, renameOffered = true;
    run(editor, [&](HWND h) {
        addEnabled = IsWindowEnabled(GetDlgItem(h, ReportTemplateEditor::ItemAdd)) != 0;
        renameOffered = ToolEnabled(editor, ReportTemplateEditor::ItemRename);
        editor.report().sections.at(0)->columns.at(0)->width = 90;
        EXPECT_FALSE(editor.saveTemplate());
    }, IDOK);
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_FALSE(addEnabled);
    EXPECT_FALSE(renameOffered);
    EXPECT_NE(said().find(TheDictionary().text(3336)), std::string::npos) << said();
    EXPECT_EQ(testkit::ReadBytes((folder / "REPORT1.IRP").c_str()), before);
}

TEST_F(ReportTemplateEditorOnScreen, ADamagedTemplateIsNotWrittenOver)
{
    writeTemplate("REPORT1.IRP", "Damaged");
    // Listed while it read, cut short before the editor loads it.
    ItemReportEditor editor(&host, &settings, &job);
    std::string bytes = testkit::ReadBytes((folder / "REPORT1.IRP").c_str());
    bytes.resize(bytes.size() / 2);
    {
        File cut((folder / "REPORT1.IRP").c_str());
        ASSERT_TRUE(cut.openReplacing(FileWrite));
        cut.write(bytes.data(), int(bytes.size()));
        ASSERT_TRUE(cut.commit());
    }
    run(editor, [&](HWND) {}, IDOK);
    EXPECT_TRUE(editor.isReadOnly()) << "the file did not read";
    EXPECT_EQ(testkit::ReadBytes((folder / "REPORT1.IRP").c_str()), bytes) << "OK left the damaged file alone";
}

TEST_F(ReportTemplateEditorOnScreen, EveryEditorOpensAndTheSheetEditorsOfferNoPrintWithoutSheets)
{
    writeTemplate("REPORT1.NRP", "Nests");
    writeTemplate("REPORT1.PRP", "Parts");
    writeTemplate("REPORT1.MRP", "Tools");
    writeTemplate("REPORT1.ARP", "Ancillaries");
    addItems(2);
    struct Case {
        std::unique_ptr<ReportTemplateEditor> editor;
        const char* shot;
        bool printWanted;
    };
    Case cases[] = {
        {std::make_unique<NestReportEditor>(&host, &settings, &job), "nest-report-editor", false},
        {std::make_unique<PartReportEditor>(&host, &settings, &job), "part-report-editor", false},
        {std::make_unique<ToolReportEditor>(&host, &settings, &job), "tool-report-editor", false},
        {std::make_unique<AncillaryReportEditor>(&host, &settings, &job), "ancillary-report-editor", true},
    };
    for (Case& c : cases) {
        bool offered = !c.printWanted;
        int templates = 0;
        run(*c.editor, [&](HWND) {
            templates = c.editor->templateCount();
            offered = ToolEnabled(*c.editor, ReportTemplateEditor::ItemPrint);
            // Asked anyway, the sheet editors print nothing.
            if (!c.printWanted)
                c.editor->print();
            SaveScreenshot(c.shot);
        }, IDCANCEL);
        EXPECT_EQ(templates, 1) << c.shot;
        EXPECT_EQ(offered, c.printWanted) << c.shot;
        EXPECT_FALSE(c.editor->accepted) << c.shot;
    }
}

TEST_F(ReportTemplateEditorOnScreen, GroupsAreInsertedCopiedPastedAndDeletedFromTheListAndItsMenu)
{
    writeTemplate("REPORT1.IRP", "Groups");
    ItemReportEditor editor(&host, &settings, &job);
    std::vector<int> counts;
    int columnsAfterDelete = -1, firstColumnAdded = -1;
    run(editor, [&](HWND h) {
        auto command = [&](int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, 0), 0); };
        ChooseLine(h, 0);
        ClickItem(h, ReportTemplateEditor::ItemNewGroup); // before the first group
        counts.push_back(editor.report().sections.count());
        ChooseLine(h, 1); // the template's own group, now second
        command(ReportTemplateEditor::MenuCopyGroup);
        ChooseLine(h, 0);
        command(ReportTemplateEditor::MenuPasteGroup); // before the new empty group
        counts.push_back(editor.report().sections.count());
        counts.push_back(editor.report().sections.at(0)->columns.count());
        // A field added on a group line goes to the start of that group.
        ChooseField(editor, PatternField);
        ChooseLine(h, 0);
        ClickItem(h, ReportTemplateEditor::ItemAdd);
        firstColumnAdded = editor.report().sections.at(0)->columns.at(0)->fieldId;
        // The pasted group's first column deleted, then the group itself (Yes answered).
        ChooseLine(h, 1);
        ClickItem(h, ReportTemplateEditor::ItemDelete);
        columnsAfterDelete = editor.report().sections.at(0)->columns.count();
        ChooseLine(h, 0);
        command(ReportTemplateEditor::MenuDelete);
        counts.push_back(editor.report().sections.count());
    }, IDCANCEL);
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 2, 2}));
    EXPECT_EQ(firstColumnAdded, PatternField);
    EXPECT_EQ(columnsAfterDelete, 2);
    ListReport kept;
    ASSERT_EQ(kept.load((folder / "REPORT1.IRP").c_str()), 1);
    EXPECT_EQ(kept.sections.count(), 1) << "Cancel saved nothing";
}
