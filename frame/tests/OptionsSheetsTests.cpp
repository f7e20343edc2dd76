// The set-up, cutting and cost options sheets on a new installation: their pages by flags, the marked
// titles, the files OK writes (and, without the right to change tables, does not write, saying so once),
// the close box's question, and the lead pages that share their copies.

#include "frame/MainFrame.h"
#include "frame/OptionsSheets.h"
#include "frame/tests/FrameTestKit.h"

#include "barcodes/BarcodeSettings.h"
#include "barcodes/BarcodeSettingsPage.h"
#include "controls/ComboBox.h"
#include "costing/tables/CostRecordsPage.h"
#include "costing/tables/CostSettingsPages.h"
#include "costing/tables/EntryListPages.h"
#include "costing/tables/NotesPage.h"
#include "costing/tables/ServiceOrderPage.h"
#include "costing/tables/ServiceRecordPage.h"
#include "database/SetupPages.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "nesting/windows/NestOptionPages.h"
#include "tables/further/CurrencyDialog.h"
#include "tables/further/CustomLeadsDialog.h"
#include "tables/further/LayerDialog.h"
#include "tables/further/PartNamingPage.h"
#include "tables/further/TextAttributePage.h"
#include "tables/machines/ColourEditorPage.h"
#include "tables/machines/CutPathOptionsPage.h"
#include "tables/machines/LayerAssignmentPage.h"
#include "tables/machines/LeadSetPage.h"
#include "tables/machines/ToolDefaultsDialog.h"
#include "tables/materials/MaterialDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;

// Runs the real options sheets over a scratch copy of an installation and checks the files,
// questions and pages that result. The fixture builds the folder and a QuietFrame, whose dialogs
// answer themselves so that no box waits for a user. Since runSheet returns only when the sheet
// has ended, a test queues its steps in a ModalScript and starts it first; the steps then act
// through PressInSheet and CloseBox. User rights and the database's loaded flag are shared by the
// whole process, so a test that changes them must put them back.
class QuietFrame : public MainFrame {
public:
    using MainFrame::MainFrame;

protected:
    bool chooseJobStart(JobStartSheet&) override { return false; }
    // The mask drops icon and default-button bits, so only the set of buttons decides: a plain OK
    // box gets IDOK, and MB_YESNO with any icon gets IDYES.
    int ask(const char*, const char*, unsigned type) override { return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDYES; }
};

struct OptionsSheets : ::testing::Test {
    void SetUp() override
    {
        FrameTestApplication();
        // Read before the start-up below can change it, so that TearDown can put it back.
        savedWorking = WorkingFolder();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        // The tests delete and rewrite files, so they work on a copy. It has to be complete before
        // PrepareFrameStart and the frame use the folder.
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
        CreateDirectoryA((folder / "drawings").c_str(), nullptr);
        PrepareFrameStart(folder.path);
        frame = std::make_unique<QuietFrame>("", nullptr);
    }
    void TearDown() override
    {
        // The frame goes first, while the connections and paths it was started with are still
        // there.
        frame.reset();
        ResetStartupConnections();
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }
    String file(const char* name) const { return folder / (std::string("database/") + name).c_str(); }
    // A file's bytes and its time of last writing.
    std::pair<std::string, FILETIME> state(const char* name) const
    {
        // Starts at zero, so a file that cannot be opened gives a zero time instead of an
        // undefined one.
        FILETIME written{};
        HANDLE h = CreateFileA(file(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            GetFileTime(h, nullptr, nullptr, &written);
            CloseHandle(h);
        }
        return {ReadBytes(file(name).c_str()), written};
    }

    // Declared first and therefore destroyed last, after the frame that works in it.
    ScratchFolder folder;
    String savedWorking;
    std::unique_ptr<QuietFrame> frame;
};

// Returns false while the sheet or the button does not exist, which lets a script step report that
// it is not ready. True means the click was posted, not that it has been handled.
bool PressInSheet(int id)
{
    HWND sheet = ShownThreadSheet(nullptr);
    HWND button = sheet ? GetDlgItem(sheet, id) : nullptr;
    if (!button)
        return false;
    // Posted rather than sent, so the script step returns before the sheet acts on the click and
    // perhaps ends.
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

// True means only that the close was requested; the sheet may still ask its question and stay
// open.
bool CloseBox()
{
    HWND sheet = ShownThreadSheet(nullptr);
    if (!sheet)
        return false;
    PostMessageA(sheet, WM_CLOSE, 0, 0);
    return true;
}

std::vector<std::string> PageTypes(PropertySheet& sheet)
{
    std::vector<std::string> types;
    // Dereferencing the page makes typeid report the object's real class instead of the base class
    // that page() returns.
    for (int i = 0; i < sheet.pageCount(); ++i)
        types.push_back(typeid(*sheet.page(i)).name());
    return types;
}

// Gives the names in the order of the template arguments, in the same form as PageTypes, so the
// two lists compare directly. typeid needs complete classes, hence the header of each page named
// in this file.
template <class... Pages>
std::vector<std::string> Types()
{
    return {typeid(Pages).name()...};
}

TEST_F(OptionsSheets, EachSheetHoldsThePagesItsFlagsChooseInTheirOrder)
{
    // These four pages lead the set-up sheet whatever its flags. NotesPage comes a second time at
    // the end of the full list, which makes 4 + 17 = 21 pages.
    const auto fixed = Types<SetupGeneralPage, CurrencyDialog, MaterialDialog, NotesPage>();
    auto everything = fixed;
    for (const std::string& t :
         Types<CutPathOptionsPage, ColourEditorPage, SetupPrintPage, BarcodeSettingsPage, NestGeneralPage, NestTuningPage, NestMachinePage,
               NestStripPage, NestSheetEdgePage, NestStrategyPage, SheetValueListPage, CostRecordsPage,
               MaterialPricingPage, MarkupPage, EquivalentLengthPage, ItemCostViewPage, NotesPage>())
        everything.push_back(t);
    auto colours = fixed;
    colours.push_back(typeid(ColourEditorPage).name());
    struct Case {
        const char* what;
        int sheet;   // 0 set-up, 1 cutting, 2 cost
        unsigned flags;
        std::vector<std::string> pages;
    } cases[] = {
        {"set-up, all", 0, ~0u, everything},
        {"set-up, none", 0, 0, fixed},
        {"set-up, colours alone", 0, 0x0100, colours},
        {"set-up, cut paths alone", 0, 0x1000,
         [&] {
             auto pages = fixed;
             pages.push_back(typeid(CutPathOptionsPage).name());
             return pages;
         }()},
        {"set-up, nesting brings the colours", 0, 0x0002,
         [&] {
             // Starts from colours, not fixed: 0x0002 brings the colour page although 0x0100 is
             // not set. With the seven pages below that makes 4 + 1 + 7 = 12.
             auto pages = colours;
             for (const std::string& t : Types<NestGeneralPage, NestTuningPage, NestMachinePage, NestStripPage,
                                               NestSheetEdgePage, NestStrategyPage, SheetValueListPage>())
                 pages.push_back(t);
             return pages;
         }()},
        {"cutting, all", 1, ~0u,
         Types<CustomLeadsDialog, LeadSetPage, ToolDefaultsDialog, SetupGeometryPage, LayerDialog, LayerAssignmentPage,
               TextAttributePage, PartNamingPage>()},
        {"cutting, none", 1, 0, {}},
        {"cost", 2, ~0u & ~0x2000u, Types<ServiceRecordPage, FixedEntryListPage, EntryListPage, ReservedEntryListPage, ServiceOrderPage>()},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SettingsSheet> sheet;
        if (c.sheet == 0)
            sheet = std::make_unique<SetupOptionsSheet>(frame.get(), c.flags);
        else if (c.sheet == 1)
            sheet = std::make_unique<CuttingOptionsSheet>(frame.get(), c.flags);
        else
            sheet = std::make_unique<CostOptionsSheet>(frame.get(), c.flags);
        // The sheet is never run here, so its constructor alone must have chosen and ordered the
        // pages.
        EXPECT_EQ(PageTypes(*sheet), c.pages) << c.what;
    }
}

TEST_F(OptionsSheets, TitlesAreMarkedWhenNothingMayBeWritten)
{
    EXPECT_STREQ(SettingsSheet::markedTitle(CuttingOptionsSheet::TitleText).c_str(), "Cutting Options");
    const unsigned rights = TheUser().rights;
    TheUser().rights = rights & ~2u;
    EXPECT_STREQ(SettingsSheet::markedTitle(SetupOptionsSheet::TitleText).c_str(), "Set-up Options (read only)");
    // Restored before the database flag is cleared, so that each title shows one cause only.
    TheUser().rights = rights;
    GetDatabase().loaded = 0;
    EXPECT_STREQ(SettingsSheet::markedTitle(CostOptionsSheet::TitleText).c_str(), "Cost Options (database not loaded)");
    // The user's rights are back by now, so an unloaded database is enough on its own to forbid
    // writing.
    EXPECT_FALSE(SettingsSheet::mayWrite());
    GetDatabase().loaded = 1;
}

TEST_F(OptionsSheets, OkWithoutPagesStillWritesTheSheetsFiles)
{
    // ASSERT makes sure each file was there and is gone, so finding it after OK proves that the
    // sheet wrote it.
    for (const char* name : {"SETUP.BRX", "NESTING.BRX", BarcodeSettings::FileName})
        ASSERT_TRUE(DeleteFileA(file(name).c_str())) << name;
    {
        // Flags 0 leave only the four fixed pages. The nesting and barcode files must be written
        // even though their pages are absent.
        SetupOptionsSheet sheet(frame.get(), 0);
        ModalScript script;
        script.then([] { return PressInSheet(IDOK); });
        script.start();
        EXPECT_TRUE(sheet.runSheet());
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(sheet.savedCount(), 3);
    }
    for (const char* name : {"SETUP.BRX", "NESTING.BRX", BarcodeSettings::FileName})
        EXPECT_FALSE(ReadBytes(file(name).c_str()).empty()) << name;

    // The set-up sheet has just written this file again; it is removed once more to show that the
    // cutting sheet, with no pages at all, writes it too.
    ASSERT_TRUE(DeleteFileA(file("SETUP.BRX").c_str()));
    const auto leads = state("LEADS.BRX");
    CuttingOptionsSheet sheet(frame.get(), 0);
    ModalScript script;
    script.then([] { return PressInSheet(IDOK); });
    script.start();
    EXPECT_TRUE(sheet.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(ReadBytes(file("SETUP.BRX").c_str()).empty());
    const auto leadsAfter = state("LEADS.BRX");
    EXPECT_EQ(leadsAfter.first, leads.first) << "no lead pages, no lead file";
    // Equal bytes would not reveal a rewrite with the same content, so the time is compared as
    // well.
    EXPECT_EQ(CompareFileTime(&leadsAfter.second, &leads.second), 0);
}

TEST_F(OptionsSheets, EveryPageShownAppliesAndOkWritesTheFiles)
{
    ASSERT_TRUE(DeleteFileA(file("Cost.BRX").c_str()));
    Answered<SetupOptionsSheet> sheet(frame.get(), ~0u);
    std::vector<int> refusing;
    ModalScript script;
    script.then([&] {
        // Selecting a page creates its window. Going through them all makes every page take part
        // in OK.
        for (int i = 0; i < sheet.pageCount(); ++i)
            sheet.selectPage(i, true);
        return true;
    }).then([] { return PressInSheet(IDOK); });
    script.start();
    EXPECT_TRUE(sheet.runSheet());
    EXPECT_TRUE(script.finished());
    // Collects the indexes of pages that were created but did not accept, so one failure names all
    // of them at once.
    for (int i = 0; i < sheet.pageCount(); ++i)
        if (sheet.isCreated(i) && !sheet.page(i)->accepted)
            refusing.push_back(i);
    EXPECT_EQ(refusing, std::vector<int>());
    // One more than the three counted with flags 0.
    EXPECT_EQ(sheet.savedCount(), 4);
    EXPECT_FALSE(ReadBytes(file("Cost.BRX").c_str()).empty());
    EXPECT_TRUE(sheet.asked.empty());
}

TEST_F(OptionsSheets, WithoutTheRightToChangeTablesEveryFileKeepsItsBytesAndTime)
{
    const char* const names[] = {"SETUP.BRX", "NESTING.BRX", "Cost.BRX", BarcodeSettings::FileName, "COLOURS.BRX"};
    std::vector<std::pair<std::string, FILETIME>> before;
    for (const char* name : names)
        before.push_back(state(name));
    Sleep(20);   // a rewrite would show in the time
    const unsigned rights = TheUser().rights;
    // Clears right 2 alone and leaves the user's other rights as they were.
    TheUser().rights = rights & ~2u;
    // Kept outside the block, so the count survives the sheet and the rights can be restored
    // before anything is checked.
    size_t boxes = 0;
    {
        Answered<SetupOptionsSheet> sheet(frame.get(), ~0u);
        ModalScript script;
        // Every page shown once, so that every page applies.
        script.then([&] {
            for (int i = 0; i < sheet.pageCount(); ++i)
                sheet.selectPage(i, true);
            return true;
        }).then([] { return PressInSheet(IDOK); });
        script.start();
        EXPECT_TRUE(sheet.runSheet());
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(sheet.savedCount(), 0);
        boxes = sheet.asked.size();
    }
    TheUser().rights = rights;
    // Five files are watched, yet the user must be told a single time, not once for each file.
    EXPECT_EQ(boxes, 1u) << "said once";
    for (size_t i = 0; i < before.size(); ++i) {
        const auto after = state(names[i]);
        EXPECT_EQ(after.first, before[i].first) << names[i];
        EXPECT_EQ(CompareFileTime(&after.second, &before[i].second), 0) << names[i];
    }
}

TEST_F(OptionsSheets, TheCloseBoxAsksUnlessTheSheetWasFinished)
{
    const auto service = state("Service.BRX");
    // Cancel to the question keeps the sheet and its pages; No then closes it as Cancel does.
    {
        Answered<CostOptionsSheet> sheet(frame.get(), ~0u);
        // Used up in order: the first close gets Cancel, the second No.
        sheet.answers = {IDCANCEL, IDNO};
        bool stillThere = false;
        ModalScript script;
        // The close box may be pressed only once the first page has its window, because the later
        // check looks at that window.
        script.then([&] { return sheet.page(0)->handle() != nullptr; })
            .then(&CloseBox)
            .then([&] {
                // Two answers were given, so one left means that the first question has been asked
                // and answered. Until then the step reports that it is not ready.
                if (sheet.answers.size() != 1)
                    return false;
                // Staying open means three things: the same sheet window is shown, the sheet has
                // not ended, and its first page still has a living window.
                stillThere = ShownThreadSheet(nullptr) == sheet.handle() && !sheet.hasEnded() &&
                             IsWindow(sheet.page(0)->handle());
                return true;
            })
            .then(&CloseBox);
        script.start();
        EXPECT_FALSE(sheet.runSheet());
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(stillThere);
        EXPECT_EQ(sheet.asked, std::vector<std::string>(2, "Save the changes?"));
    }
    EXPECT_EQ(state("Service.BRX").first, service.first);

    // Yes is OK: the sheet's file is written.
    ASSERT_TRUE(DeleteFileA(file("Service.BRX").c_str()));
    {
        Answered<CostOptionsSheet> sheet(frame.get(), ~0u);
        sheet.answers = {IDYES};
        ModalScript script;
        script.then(&CloseBox);
        script.start();
        // Answering Yes must also make runSheet return true, just as pressing OK does.
        EXPECT_TRUE(sheet.runSheet());
        EXPECT_TRUE(script.finished());
    }
    EXPECT_FALSE(ReadBytes(file("Service.BRX").c_str()).empty());

    // After OK or Cancel nothing is asked.
    for (int button : {IDOK, IDCANCEL}) {
        // No answers are prepared, because neither button may lead to a question.
        Answered<CostOptionsSheet> sheet(frame.get(), ~0u);
        ModalScript script;
        script.then([button] { return PressInSheet(button); });
        script.start();
        EXPECT_EQ(sheet.runSheet(), button == IDOK);
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(sheet.asked.empty()) << button;
    }
}

TEST_F(OptionsSheets, ACustomLeadMadeOnTheFirstCuttingPageIsOfferedOnTheLeadSetsAtOnce)
{
    // With this flag page 0 holds the custom leads and page 1 the lead sets, which is the order
    // the steps below rely on.
    CuttingOptionsSheet sheet(frame.get(), CuttingOptionsSheet::PagesLeads);
    std::string made;
    bool offered = false;
    ModalScript script;
    script.then([&] { return sheet.page(0)->handle() != nullptr; })
        .then([&] {
            // Sent, not posted: the new lead must exist when currentLead is read on the next line.
            SendMessageA(sheet.page(0)->handle(), WM_COMMAND, MAKEWPARAM(CustomLeadsDialog::ItemNew, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(sheet.page(0)->handle(), CustomLeadsDialog::ItemNew)));
            CustomLead* lead = sheet.customLeadsPage()->currentLead();
            if (!lead)
                return false;
            // The name is copied because it is needed after the sheet has ended, when the lead
            // pointer may no longer be used.
            made = lead->name.c_str();
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] {
            LeadKindCombo* kinds = sheet.leadSetPage()->kindList(0, 0);
            if (!kinds || !kinds->handle())
                return false;
            // A start of -1 searches the whole list, and the match must cover the full name, so a
            // longer entry that merely begins with it does not count.
            offered = SendMessageA(kinds->handle(), CB_FINDSTRINGEXACT, WPARAM(-1),
                                   reinterpret_cast<LPARAM>(made.c_str())) != CB_ERR;
            // The step succeeds whether or not the name was found, so a missing lead shows up in
            // the check of offered while the script still goes on to Cancel.
            return true;
        })
        .then([] { return PressInSheet(IDCANCEL); });
    script.start();
    // The sheet ends with Cancel, so the lead was offered without any OK: the second page sees the
    // first page's unsaved changes.
    EXPECT_FALSE(sheet.runSheet());
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(made.empty());
    EXPECT_TRUE(offered) << made;
}

} // namespace
