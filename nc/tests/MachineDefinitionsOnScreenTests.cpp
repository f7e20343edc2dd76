// The machine definitions dialog on the test display, its plug-in page listing the built plug-ins through
// the NC host: a copy named after its source, a device name refused, Cancel restoring the FILTERS folder
// byte for byte, OK writing what was typed, and a plug-in moved out of the folders plug-ins may come from
// shown as missing even while it lies on the system's search path. With SCREENSHOT_DIR set each window is
// photographed.
#include "nc/ToolPluginHost.h"
#include "nc/tests/NcTestKit.h"
#include "tables/machines/tests/MachineScreenKit.h"

#include "tables/machines/Machine.h"
#include "tables/machines/MachineDefinitions.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolPluginSupport.h"

#include <commctrl.h>
#include <prsht.h>

#include <map>
#include <string>

using namespace machinetest;

namespace {

// Drives the real dialog with a script of steps queued before it opens. A step returning false is
// not finished and is tried again, so steps wait for windows by returning false until these exist.
class MachineDefinitionsOnScreen : public MachinePageTest {
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();
        // Must come before the dialog opens, since its plug-in page lists plug-ins through this
        // host.
        InstallToolPluginHost();
        writeDefinition("Laser", nctest::PluginPath("basepost"));
        writeDefinition("Plasma", nctest::PluginPath("recpost"));
        // The definitions go through files on disk, so the list starts out equal to the FILTERS
        // folder that Cancel reads back.
        ASSERT_EQ(db->loadDefinitions(), 1);
        ASSERT_EQ(DefinitionsOf(*db).count(), 2);
    }
    void TearDown() override
    {
        // The hooks are shared by the program; putting back empty ones keeps this host out of
        // later tests.
        TheToolPluginHooks() = ToolPluginHooks();
        MachinePageTest::TearDown();
    }
    void writeDefinition(const char* name, const String& plugin)
    {
        Machine definition;
        definition.name = name;
        definition.pluginPath = plugin;
        definition.ncExtension = "NC";
        ASSERT_EQ(definition.writeDefinitionFile(), 1) << name;
    }
    // Gives null for an unknown name. The pointer belongs to the list, so look the definition up
    // again once the dialog has read the folder back.
    Machine* named(const char* name)
    {
        MachineList& list = DefinitionsOf(*db);
        for (int i = 0; i < list.count(); ++i)
            if (list.machine(i)->name.equals(name))
                return list.machine(i);
        return nullptr;
    }
    // Maps the path of each file under FILTERS to its bytes, so comparing two maps finds added,
    // removed and changed files alike.
    std::map<std::string, std::string> filters() const
    {
        std::map<std::string, std::string> files;
        for (const std::string& file : allFiles())
            if (file.rfind("FILTERS", 0) == 0)
                files[file] = bytesOf(file.c_str());
        return files;
    }
    // The dialog opened with that definition selected; the steps run on it; its handle is h.
    void openWith(MachineDefinitionsDialog& dialog, const char* selected, ModalScript& script, HWND& h)
    {
        // The step runs later, inside dialog.run, and keeps references to the dialog and h, so
        // both must outlive the script. The definition is looked up at that time too, not when the
        // step is queued.
        script.then([&dialog, &h, selected, this] {
            h = dialog.handle();
            if (!h || !IsWindowVisible(h))
                return false;
            if (selected)
                dialog.tree()->select(dialog.tree()->nodeOf(named(selected)));
            return true;
        });
    }
    // Once the sheet has closed, the dialog cancelled; the script run on the dialog.
    void cancelAfterSheet(MachineDefinitionsDialog& dialog, ModalScript& script, HWND& h)
    {
        // Waits until the property sheet is gone, because the dialog beneath it can only be
        // cancelled after that.
        script.then([&h] { return NestedDialog(h) == nullptr; });
        script.then([&h] {
            ClickItem(h, IDCANCEL);
            return true;
        });
        // The script has to be running first, as dialog.run does not return until the dialog
        // closes.
        script.start();
        dialog.run(1);
    }
    // The dialog opened as openWith does, and Edit pressed on that definition.
    void openToEdit(MachineDefinitionsDialog& dialog, const char* selected, ModalScript& script, HWND& h)
    {
        openWith(dialog, selected, script, h);
        script.then([&h] {
            // Posted and not sent: the click opens a modal sheet, and SendMessage would not return
            // before it closed, leaving the script stuck in this step.
            PostMessageA(GetDlgItem(h, MachineDefinitionsDialog::ItemEdit), BM_CLICK, 0, 0);
            return true;
        });
    }
};

TEST_F(MachineDefinitionsOnScreen, ACopyIsNamedAfterItsSourceADeviceNameIsRefusedAndCancelRestoresTheDisk)
{
    // Taken before the dialog opens, as the state Cancel has to bring back.
    const auto before = filters();
    MachineDefinitionsDialog dialog(&host);
    HWND h = nullptr;
    std::string copyName, shownPlugin, extension;
    // Both start at the opposite of what is expected, so a step that never ran fails the test.
    bool missingShown = true, refused = false;
    Messages answers(AnswerYes);
    ModalScript script;
    openWith(dialog, "Laser", script, h);
    script.then([&] {
        SaveScreenshot("machine_definitions");
        PostMessageA(GetDlgItem(h, MachineDefinitionsDialog::ItemNew), BM_CLICK, 0, 0);
        return true;
    });
    script.then([&] {
        HWND sheet = NestedDialog(h);
        HWND name = sheet ? DescendantItem(sheet, DefinitionPostProcessorPage::ItemName) : nullptr;
        if (!name)
            return false;
        // Read before the name is overwritten below, so this is the name the dialog itself
        // proposed.
        copyName = WindowText(name);
        shownPlugin = Selected(GetParent(name), DefinitionPostProcessorPage::ItemPlugin);
        missingShown = IsWindowVisible(DescendantItem(sheet, DefinitionPostProcessorPage::ItemMissing)) != FALSE;
        SaveScreenshot("definition_plugin_page");
        // CON is a reserved device name in Windows.
        SetWindowTextA(name, "CON");
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    script.then([&] {
        refused = MessageWasShown("This name cannot be used for a file or folder: \"CON\"");
        HWND sheet = NestedDialog(h);
        // Without the message the step waits on. With the message but no sheet it ends, and the
        // later check of the extension fails because no "Laser B" was made.
        if (!refused || !sheet)
            return refused;
        SetWindowTextA(DescendantItem(sheet, DefinitionPostProcessorPage::ItemName), "Laser B");
        // The leading blank and the point are there to be removed; "B3" should remain.
        SetWindowTextA(DescendantItem(sheet, DefinitionPostProcessorPage::ItemExtension), " .B3");
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    script.then([&] { return NestedDialog(h) == nullptr; });
    script.then([&] {
        if (Machine* copy = named("Laser B"))
            extension = copy->ncExtension.c_str();
        // Changes only the definition in memory. The file still says NC, so finding NC again after
        // Cancel proves that the folder was read back.
        named("Laser")->ncExtension = "XX";   // as an edit of the page leaves it
        ClickItem(h, IDCANCEL);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(copyName, "Copy of Laser");
    EXPECT_EQ(shownPlugin, "Plain Word Post Processor") << "the copy's plug-in is chosen in the list";
    EXPECT_FALSE(missingShown);
    EXPECT_TRUE(refused) << "a device name is no file name in FILTERS";
    EXPECT_EQ(extension, "B3") << "trimmed, without its point";
    EXPECT_TRUE(filters() == before) << "Cancel wrote nothing";
    EXPECT_EQ(DefinitionsOf(*db).count(), 2) << "and read the folder back";
    EXPECT_EQ(named("Laser B"), nullptr);
    // Looked up afresh, and asserted because the next line uses the pointer.
    ASSERT_NE(named("Laser"), nullptr);
    EXPECT_STREQ(named("Laser")->ncExtension.c_str(), "NC") << "an edited definition has its values from disk again";
}

TEST_F(MachineDefinitionsOnScreen, OkWritesTheEditedDefinitionsAndADeletedFileStaysGone)
{
    MachineDefinitionsDialog dialog(&host);
    HWND h = nullptr;
    // Answers the questions the dialog asks, such as one before deleting, so that no message box
    // holds up the script.
    Messages answers(AnswerYes);
    ModalScript script;
    openToEdit(dialog, "Plasma", script, h);
    script.then([&] {
        HWND sheet = NestedDialog(h);
        HWND name = sheet ? DescendantItem(sheet, DefinitionPostProcessorPage::ItemName) : nullptr;
        if (!name)
            return false;
        SetWindowTextA(name, "Plasma 2");
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    script.then([&] { return NestedDialog(h) == nullptr; });
    script.then([&] {
        // The selection is made anew, since Edit left it on the renamed definition and Delete
        // works on what is selected.
        dialog.tree()->select(dialog.tree()->nodeOf(named("Laser")));
        PostMessageA(GetDlgItem(h, MachineDefinitionsDialog::ItemDelete), BM_CLICK, 0, 0);
        return true;
    });
    // The delete was only posted, so OK must wait until the definition has left the list.
    script.then([&] { return named("Laser") == nullptr; });
    script.then([&] {
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_FALSE(FileExists(path("FILTERS/Plasma").c_str())) << "the rename moved the file";
    EXPECT_FALSE(FileExists(path("FILTERS/Laser").c_str()));
    // Reads the file directly, past the dialog's list, to show that the rename kept the stored
    // plug-in path.
    Machine read;
    ASSERT_EQ(read.readDefinitionFile(path("FILTERS/Plasma 2").c_str()), 1);
    EXPECT_STREQ(read.pluginPath.c_str(), nctest::PluginPath("recpost").c_str());
    // Loads the folder again: of the two definitions only "Plasma 2" is left on disk.
    ASSERT_EQ(db->loadDefinitions(), 1);
    EXPECT_EQ(DefinitionsOf(*db).count(), 1);
}

TEST_F(MachineDefinitionsOnScreen, APlugInMovedOutOfThePlugInFoldersIsMissingEvenOnTheSearchPath)
{
    // The plug-in lies in a folder on the system's search path, not where it was stored.
    const String stored = path("old/movedpost.VPL");
    // The only copy under this name. Nothing is ever put in "old", so the stored path leads
    // nowhere.
    const String moved = path("onpath/movedpost.VPL");
    File(path("onpath/")).createFolder();
    ASSERT_TRUE(CopyFileA(nctest::PluginPath("basepost").c_str(), moved.c_str(), FALSE));
    char saved[4096] = {};
    GetEnvironmentVariableA("PATH", saved, sizeof saved);
    std::string searchPath = std::string(path("onpath").c_str()) + ";" + saved;
    SetEnvironmentVariableA("PATH", searchPath.c_str());
    char found[MAX_PATH] = {};
    // Proves the trap is set: if the system could not find the file this way, the missing result
    // below would show nothing.
    EXPECT_GT(SearchPathA(nullptr, "movedpost.VPL", nullptr, MAX_PATH, found, nullptr), 0u) << "the search path holds it";

    Machine* definition = named("Laser");
    ASSERT_NE(definition, nullptr);
    definition->pluginPath = stored;
    // The lists hold pointers to Strings, which are freed by deleteAllObjects further down.
    DynPtrArray<String> paths, descriptions;
    EXPECT_EQ(ListMachinePlugins(*definition, paths, descriptions), PluginsMissing);
    EXPECT_EQ(paths.count(), 0);
    EXPECT_STREQ(definition->pluginPath.c_str(), stored.c_str()) << "nothing adopted";

    // Where a plug-in may come from, the stored name is found again and adopted.
    definition->pluginPath = "Z:/gone/basepost.VPL";
    Machine* inFolder = definition;
    File(inFolder->folderPath()).createFolder();
    ASSERT_TRUE(CopyFileA(nctest::PluginPath("basepost").c_str(), inFolder->folderPath().plus("basepost.VPL").c_str(), FALSE));
    EXPECT_EQ(ListMachinePlugins(*definition, paths, descriptions), PluginsListed);
    EXPECT_STREQ(definition->pluginPath.c_str(), inFolder->folderPath().plus("basepost.VPL").c_str());
    EXPECT_EQ(descriptions.count(), 1);
    paths.deleteAllObjects();
    descriptions.deleteAllObjects();

    // Back to the path that cannot be found, as the listing above replaced it.
    definition->pluginPath = stored;
    MachineDefinitionsDialog dialog(&host);
    HWND h = nullptr;
    bool missingShown = false;
    // "?" cannot be mistaken for the empty selection expected at the end, so a step that never ran
    // is noticed.
    std::string missingText, chosen = "?";
    ModalScript script;
    openToEdit(dialog, "Laser", script, h);
    script.then([&] {
        HWND sheet = NestedDialog(h);
        HWND note = sheet ? DescendantItem(sheet, DefinitionPostProcessorPage::ItemMissing) : nullptr;
        // Waits for the note to exist, not to be visible; visibility is recorded and checked after
        // the dialog has closed.
        if (!note)
            return false;
        missingShown = IsWindowVisible(note) != FALSE;
        missingText = WindowText(note);
        chosen = Selected(GetParent(note), DefinitionPostProcessorPage::ItemPlugin);
        SaveScreenshot("definition_plugin_missing");
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return true;
    });
    // Queues the last steps, starts the script and runs the dialog, so steps added after this call
    // would come too late.
    cancelAfterSheet(dialog, script, h);
    // Restored before the checks, as the variable belongs to the whole test process.
    SetEnvironmentVariableA("PATH", saved);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(missingShown);
    EXPECT_NE(missingText.find("movedpost.VPL"), std::string::npos) << missingText;
    EXPECT_EQ(chosen, "") << "nothing chosen: the user chooses again";
}

TEST_F(MachineDefinitionsOnScreen, BrowsingAddsAPlugInThatLoadsAndRefusesOneThatDoesNot)
{
    MachineDefinitionsDialog dialog(&host);
    HWND h = nullptr;
    Messages answers(AnswerOk);
    bool notLoadedTold = false;
    std::string chosen, extension;
    // -1 is no possible count, so the comparison with entries fails if the step after the bad file
    // never ran.
    int entries = 0, entriesAfterBad = -1;
    // Browse pressed on the plug-in page, then the file typed into the file dialog and OK.
    auto browseTo = [&](ModalScript& script, const std::string& file) {
        // Browse opens a modal file dialog, so its click is posted as well, and the next step
        // types into that dialog.
        script.then([&h] {
            HWND sheet = NestedDialog(h);
            HWND page = sheet ? GetParent(DescendantItem(sheet, DefinitionPostProcessorPage::ItemPlugin)) : nullptr;
            if (page)
                PostMessageA(GetDlgItem(page, DefinitionPostProcessorPage::ItemBrowse), BM_CLICK, 0, 0);
            return page != nullptr;
        });
        // The path is captured by value because the step runs long after browseTo has returned.
        script.then([file] { return TypeIntoFileDialog("Choose a Plug-in", file); });
    };
    ModalScript script;
    openToEdit(dialog, "Laser", script, h);
    script.then([&] {
        HWND sheet = NestedDialog(h);
        HWND combo = sheet ? DescendantItem(sheet, DefinitionPostProcessorPage::ItemPlugin) : nullptr;
        if (!combo)
            return false;
        // The count before browsing, against which both later counts are measured.
        entries = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        return true;
    });
    const std::string bad = std::string(BINARY_DIR "/plugins/bad/notapost.VPL");
    browseTo(script, bad);
    script.then([&] {
        // The message is awaited first, since counting earlier could pass before the file had been
        // tried at all.
        notLoadedTold = MessageWasShown("No post processor loaded");
        if (!notLoadedTold)
            return false;
        HWND sheet = NestedDialog(h);
        entriesAfterBad = int(SendMessageA(DescendantItem(sheet, DefinitionPostProcessorPage::ItemPlugin), CB_GETCOUNT, 0, 0));
        return true;
    });
    const std::string good = std::string(nctest::PluginPath("featurepost").c_str());
    browseTo(script, good);
    script.then([&] {
        HWND sheet = NestedDialog(h);
        // One entry more than at the start means the good plug-in has joined the list; until then
        // the step waits.
        HWND combo = sheet ? DescendantItem(sheet, DefinitionPostProcessorPage::ItemPlugin) : nullptr;
        if (!combo || int(SendMessageA(combo, CB_GETCOUNT, 0, 0)) != entries + 1)
            return false;
        chosen = Selected(GetParent(combo), DefinitionPostProcessorPage::ItemPlugin);
        // The definition was written with NC, so FP can only come from the plug-in just chosen.
        extension = WindowText(DescendantItem(sheet, DefinitionPostProcessorPage::ItemExtension));
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    // OK closes just the sheet; the dialog around it is then cancelled.
    cancelAfterSheet(dialog, script, h);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(notLoadedTold) << "a file that is no plug-in";
    EXPECT_EQ(entriesAfterBad, entries) << "and nothing joined the list";
    EXPECT_EQ(chosen, "Feature Test Post Processor");
    EXPECT_EQ(extension, "FP") << "the browsed plug-in's extension";
}

}  // namespace
