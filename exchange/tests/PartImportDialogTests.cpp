// The part import dialog: its rules for typed names and the first type as a table, and the dialog on the
// test display: two quoted names import both, a typed folder moves the list, three selected files show no
// preview, and the processing option clears and disables the remembered option.

#include "exchange/PartImportDialog.h"
#include "exchange/PartImportPreview.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"

#include "controls/ProgressBox.h"
#include "controls/ShellFolderView.h"
#include "controls/tests/ControlHost.h"
#include "exchange/dxf/tests/DxfReaderTestKit.h"
#include "exchange/tests/ImportTestKit.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"
#include "jobs/JobItem.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PartImportDialogTest : public importtest::ImportFolderTest {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ImportFolderTest::SetUp();
        ColoursOf(*db).supplyDefaults();
        for (const char* name : {"A.DXF", "B.DXF"})
            write(name, DxfPairs("0 SECTION\n2 ENTITIES\n0 CIRCLE\n8 CUT\n10 0\n20 0\n40 25\n0 ENDSEC\n0 EOF\n"));
        // A plate with a hole: the preview shows the last file.
        write("C.DXF", DxfPairs("0 SECTION\n2 ENTITIES\n"
                                "0 LWPOLYLINE\n8 CUT\n90 4\n70 1\n10 0\n20 0\n10 100\n20 0\n10 100\n20 50\n10 0\n20 50\n"
                                "0 CIRCLE\n8 HOLE\n10 30\n20 25\n40 10\n0 ENDSEC\n0 EOF\n"));
        std::filesystem::create_directories(folder.path.c_str() + std::string("sub"));
    }
    void write(const std::string& name, const std::string& content)
    {
        std::ofstream(folder.path.c_str() + name, std::ios::binary) << content;
    }
    std::string path(const char* name) const { return folder.path.c_str() + std::string(name); }
};

// The dialog's list view, wherever it sits among the dialog's windows.
HWND FindListView(HWND dialog)
{
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND h, LPARAM out) {
            char name[64] = "";
            GetClassNameA(h, name, sizeof name);
            if (lstrcmpiA(name, WC_LISTVIEWA) != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(out) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Only the row selected in the dialog's list, as a click on it leaves it.
void SelectOnlyRow(HWND dialog, int row)
{
    HWND listView = FindListView(dialog);
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED;
    SendMessageA(listView, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMA one{};
    one.stateMask = LVIS_SELECTED;
    one.state = LVIS_SELECTED;
    SendMessageA(listView, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&one));
}

std::vector<std::string> Texts(const std::vector<String>& list)
{
    std::vector<std::string> texts;
    for (const String& s : list)
        texts.push_back(s.c_str());
    return texts;
}

TEST_F(PartImportDialogTest, TypedNamesAreQuotedSplitAndFound)
{
    EXPECT_EQ(Texts(PartImportDialog::typedNames("\"A.DXF\" \"B C.DXF\"")), (std::vector<std::string>{"A.DXF", "B C.DXF"}));
    EXPECT_EQ(Texts(PartImportDialog::typedNames("  plate  ")), std::vector<std::string>{"plate"});
    EXPECT_TRUE(PartImportDialog::typedNames("").empty());
    EXPECT_STREQ(PartImportDialog::quotedNames({"A.DXF", "B.DXF"}).c_str(), "\"A.DXF\" \"B.DXF\"");

    struct Case {
        std::string typed;
        std::vector<std::string> files;
        bool folderFound;
    } cases[] = {
        {"\"A.DXF\" \"B.DXF\"", {path("A.DXF"), path("B.DXF")}, false},
        {"C", {path("C.DXF")}, false},                 // the type's extension added
        {path("A.DXF"), {path("A.DXF")}, false},   // as given
        {"sub", {}, true},
        {"\"nothing.DXF\"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<String> files;
        String newFolder;
        EXPECT_EQ(PartImportDialog::resolveNames(c.typed.c_str(), folder.path.c_str(), ".DXF", files, newFolder),
                  !c.files.empty() || c.folderFound);
        EXPECT_EQ(Texts(files), c.files);
        EXPECT_EQ(!newFolder.isEmpty(), c.folderFound);
    }

    DynPtrArray<PartFileType> types(true);
    types.insertAt(new PartFileType(PartFileDxf, 0, "DXF", "*.DXF"));
    types.insertAt(new PartFileType(PartFileFilter, 0, "Laser", "*.NC"));
    types.insertAt(new PartFileType(PartFileFilter, 0, "Punch", "*.PN"));
    EXPECT_EQ(PartImportDialog::initialType(types, "*.NC", PartFileFilter), 1);
    EXPECT_EQ(PartImportDialog::initialType(types, "*.XX", PartFileFilter), 2);
    EXPECT_EQ(PartImportDialog::initialType(types, "*.PRF", PartFileProfile), 0);
}

TEST_F(PartImportDialogTest, OnScreenNamesFoldersSelectionsAndTheProcessingOption)
{
    using D = PartImportDialog;
    db->setup().importOption = 0;
    PartImportDialog::rememberedOption() = 1;
    D dialog(nullptr, path("A.DXF").c_str(), "*.DXF", PartFileDxf, nullptr, true);
    dialog.addDxfType();
    dialog.addProfileType();
    std::string folderAfterTyping, editAfterSelection, optionAfterOff;
    int listed = 0;
    int waited = 0;
    int waitedForOne = 0;
    std::string editForOne;
    bool previewForOne = false;
    std::string chosenForOne;
    int initialListed = -2;
    std::string initialFolder;
    bool previewShownForThree = true;
    std::string textForThree, bandForOne;
    bool panelShowsOne = false;
    int waitedForDamaged = 0;
    bool panelShowsDamaged = true;
    std::string textForDamaged;
    bool optionEnabledAfterOff = true;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; })
        .then([&] {
            HWND h = dialog.handle();
            HWND listView = FindListView(h);
            initialListed = listView ? int(SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0)) : -1;
            initialFolder = dialog.folder.c_str();
            SaveScreenshot("part-import-dialog-start");
            // A typed folder moves the list there and keeps the dialog open.
            SetDlgItemTextA(h, D::ItemName, "sub");
            SendMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
            folderAfterTyping = dialog.folder.c_str();
            // The up button brings the list back.
            SendMessageA(GetDlgItem(h, D::ItemUp), BM_CLICK, 0, 0);
            return true;
        })
        .then([&] {
            HWND list = FindListView(dialog.handle());
            listed = list ? int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
            if (listed < 3)
                return false;
            LVITEMA item{};
            item.stateMask = LVIS_SELECTED;
            item.state = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
            return true;
        })
        .then([&] { return ++waited > 8; })   // the preview timer's 100 ms, and more
        .then([&] {
            HWND h = dialog.handle();
            char edit[1024] = "";
            GetDlgItemTextA(h, D::ItemName, edit, sizeof edit);
            editAfterSelection = edit;
            previewShownForThree = dialog.chosen.size() != 3 || dialog.previewed() != nullptr ||
                                   dialog.previewPanel()->shownPart() != nullptr;
            textForThree = dialog.previewPanel()->emptyText().c_str();
            SaveScreenshot("part-import-dialog");
            // One file selected: its name in the edit and its part in the preview.
            SelectOnlyRow(h, listed - 1);
            return true;
        })
        .then([&] { return ++waitedForOne > 8; })
        .then([&] {
            HWND h = dialog.handle();
            char edit[1024] = "";
            GetDlgItemTextA(h, D::ItemName, edit, sizeof edit);
            editForOne = edit;
            previewForOne = dialog.chosen.size() == 1 && dialog.previewed() && dialog.previewed()->parts.count() == 1;
            chosenForOne = dialog.chosen.empty() ? "" : dialog.chosen[0].c_str();
            panelShowsOne = dialog.previewPanel()->shownPart() != nullptr;
            bandForOne = dialog.previewPanel()->bandText().c_str();
            SaveScreenshot("part-import-dialog-preview");
            // The file turns unreadable and is selected again: the panel says there is no preview.
            write("C.DXF", "0\nSECTION\n2\n");
            SelectOnlyRow(h, listed - 1);
            return true;
        })
        .then([&] { return ++waitedForDamaged > 8; })
        .then([&] {
            HWND h = dialog.handle();
            panelShowsDamaged = dialog.previewPanel()->shownPart() != nullptr;
            textForDamaged = dialog.previewPanel()->emptyText().c_str();
            SaveScreenshot("part-import-dialog-no-preview");
            // Processing off clears and disables the second option.
            SendMessageA(GetDlgItem(h, D::ItemProcessing), BM_CLICK, 0, 0);
            optionAfterOff = IsDlgButtonChecked(h, D::ItemOption) == BST_CHECKED ? "checked" : "clear";
            optionEnabledAfterOff = IsWindowEnabled(GetDlgItem(h, D::ItemOption)) != 0;
            SendMessageA(GetDlgItem(h, D::ItemProcessing), BM_CLICK, 0, 0);
            // Two quoted names accept the dialog.
            SetDlgItemTextA(h, D::ItemName, "\"A.DXF\" \"B.DXF\"");
            SendMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    script.start(40, 10000);
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(initialListed, 4) << initialFolder;
    EXPECT_NE(folderAfterTyping.find("sub"), std::string::npos) << folderAfterTyping;
    EXPECT_GE(listed, 3);
    EXPECT_EQ(editAfterSelection, "\"A.DXF\" \"B.DXF\" \"C.DXF\"");
    EXPECT_FALSE(previewShownForThree);
    EXPECT_EQ(editForOne, "C.DXF");
    EXPECT_TRUE(previewForOne) << chosenForOne;
    EXPECT_EQ(textForThree, DictionaryText(843));
    EXPECT_TRUE(panelShowsOne);
    EXPECT_FALSE(panelShowsDamaged);
    EXPECT_EQ(textForDamaged, DictionaryText(842));
    EXPECT_EQ(bandForOne, std::string(DictionaryText(919)) + ": " + DisplayNumber(100).c_str() + " x " +
                              DisplayNumber(50).c_str());
    EXPECT_EQ(optionAfterOff, "clear");
    EXPECT_FALSE(optionEnabledAfterOff);
    ASSERT_EQ(dialog.chosen.size(), 2u);

    DynPtrArray<JobItem> items(true);
    EXPECT_EQ(dialog.importInto(items, true), 2);
    EXPECT_EQ(items.count(), 2);
    EXPECT_STREQ(dialog.chosenPattern().c_str(), "*.DXF");
    EXPECT_EQ(dialog.chosenKind(), PartFileDxf);
}


// The file the caller remembers is offered in the name field and OK imports it; Cancel after a file was
// chosen in the list leaves the dialog not accepted, whatever its list had chosen.
TEST_F(PartImportDialogTest, OnScreenTheRememberedFileIsOfferedAndOnlyOkAccepts)
{
    using D = PartImportDialog;
    for (bool ok : {true, false}) {
        D dialog(nullptr, path("B.DXF").c_str(), "*.DXF", PartFileDxf, nullptr, true);
        dialog.addDxfType();
        std::string offered;
        int waited = 0;
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr; })
            .then([&] {
                char edit[256] = "";
                GetDlgItemTextA(dialog.handle(), D::ItemName, edit, sizeof edit);
                offered = edit;
                return true;
            })
            .then([&] {
                if (ok)
                    return true;
                HWND list = FindListView(dialog.handle());
                if (!list || SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) < 3)
                    return false;
                SelectOnlyRow(dialog.handle(), 2);
                return true;
            })
            .then([&] { return ok || ++waited > 8; })
            .then([&] {
                SendMessageA(GetDlgItem(dialog.handle(), ok ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
                return true;
            });
        script.start(40, 10000);
        dialog.run(1);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(offered, "B.DXF");
        EXPECT_EQ(dialog.accepted, ok ? 1 : 0);
        if (ok) {
            ASSERT_EQ(dialog.chosen.size(), 1u);
            EXPECT_EQ(std::string(dialog.chosen[0].c_str()), path("B.DXF"));
        } else {
            EXPECT_FALSE(dialog.chosen.empty()) << "the list had chosen a file";
        }
    }
}

// The processing option is the set-up's: a set-up stored before it was kept (0) opens with processing on;
// switched off and accepted, a new dialog and a new start (SETUP.BRX read again) open with it off; a user who
// may not change tables changes it for the run only.
TEST_F(PartImportDialogTest, PartImportProcessing)
{
    using D = PartImportDialog;
    db->setup().importOption = 0;
    ASSERT_EQ(db->setup().save(), 1);
    auto restart = [&] {
        db->setup().reset();
        return db->setup().load(0);
    };
    // Opens a dialog on A.DXF, notes the box, clicks it when asked, and accepts.
    auto accept = [&](bool click) {
        D dialog(nullptr, path("A.DXF").c_str(), "*.DXF", PartFileDxf, nullptr, true);
        dialog.addDxfType();
        int shown = -1;
        ModalScript script;
        script.then([&] { return dialog.handle() != nullptr; }).then([&] {
            HWND h = dialog.handle();
            shown = IsDlgButtonChecked(h, D::ItemProcessing) == BST_CHECKED ? 1 : 0;
            if (click)
                SendMessageA(GetDlgItem(h, D::ItemProcessing), BM_CLICK, 0, 0);
            SendMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
            return true;
        });
        script.start(40, 10000);
        dialog.run(1);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(dialog.accepted, 1);
        return shown;
    };
    ASSERT_EQ(restart(), 1);
    EXPECT_EQ(accept(true), 1) << "an older set-up: processing on";
    EXPECT_EQ(db->setup().importOption, 1);
    EXPECT_EQ(accept(false), 0) << "a new dialog keeps it off";
    ASSERT_EQ(restart(), 1);
    EXPECT_EQ(db->setup().importOption, 1) << "saved in SETUP.BRX";
    EXPECT_EQ(accept(false), 0) << "and a new start too";

    const auto rights = TheDatabaseHooks().hasRights;
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_EQ(accept(true), 0);
    EXPECT_EQ(db->setup().importOption, 0) << "on for this run";
    TheDatabaseHooks().hasRights = rights;
    ASSERT_EQ(restart(), 1);
    EXPECT_EQ(db->setup().importOption, 1) << "SETUP.BRX as it was";
}

// The import's stages kept on the worker's side give the percent the box's own bar gives for the same
// reports, which it now hears only when the whole percent moves.
TEST(PartImportBoxProgress, TheStagesKeptAsideGiveTheBarsPercent)
{
    ControlHostApp();
    struct Step {
        char op;   // 'p' push, 's' set, 'o' pop
        int value;
    };
    std::vector<std::vector<Step>> scripts;
    // A parts list: a stage of its rows, and in each row the part checks' own stage.
    std::vector<Step> list = {{'p', 7}};
    for (int row = 0; row < 7; ++row) {
        list.push_back({'p', 3});
        for (int part = 0; part < 3; ++part)
            list.push_back({'s', part});
        list.push_back({'o', 0});
        list.push_back({'s', row + 1});
    }
    scripts.push_back(list);
    // Files with nested stages of different sizes, positions past the end, a pop of the outer stage.
    scripts.push_back({{'p', 4}, {'s', 1}, {'p', 5}, {'s', 2}, {'p', 2}, {'s', 9}, {'o', 0}, {'s', 4}, {'o', 0},
                       {'s', 3}, {'o', 0}, {'o', 0}});
    for (size_t k = 0; k < scripts.size(); ++k) {
        ControlHost host;
        ProgressBar bar(&host, LayoutRule::constructWithRect(IntRect(0, 0, 200, 20)), WS_VISIBLE, 1);
        PartImportBoxProgress kept(nullptr);
        for (size_t i = 0; i < scripts[k].size(); ++i) {
            const Step& step = scripts[k][i];
            if (step.op == 'p') {
                bar.pushStage(step.value);
                kept.pushStage(step.value);
            } else if (step.op == 's') {
                bar.setPosition(step.value);
                kept.setPosition(step.value);
            } else {
                bar.popStage();
                kept.popStage();
            }
            EXPECT_NEAR(kept.percent(), bar.percentage(), 1e-9) << "script " << k << " step " << i;
        }
    }
}

}  // namespace
