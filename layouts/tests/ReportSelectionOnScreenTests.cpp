// The report selection tree and page in a property sheet: families, availability, the all-pages switch,
// the valid ranges counted by OK, and a real click on a definition's check box.

#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "foundation/Dictionary.h"
#include "layouts/ReportSelection.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A definition whose availability the test sets.
class SelectionTestKind : public ReportKind {
public:
    // The parameter available shadows the member, so the initialiser stores it, while the base
    // class's own members are set in the body.
    SelectionTestKind(int type, const char* name, bool available, int active, int first, int last)
        : ReportKind(nullptr, type, name), available(available)
    {
        this->active = active;
        firstPage = first;
        lastPage = last;
    }
    // The copy is a new object with the same six values; the settings argument is ignored.
    ReportKind* clone(ReportSettings*) const override
    {
        return new SelectionTestKind(typeCode, name.c_str(), available, active, firstPage, lastPage);
    }
    int ready() const override { return available ? 1 : 0; }
    bool available;
};

// The definitions live in kinds and each page works on that list by address, so a test reads the
// outcome through the pointers that add returned.
class ReportSelectionOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
    }
    void TearDown() override { kinds.deleteAllObjects(); }
    // The default range, 1 to 0, is the whole report: a last page of 0 means to the end.
    SelectionTestKind* add(int type, const char* name, bool available, int active, int first = 1, int last = 0)
    {
        return static_cast<SelectionTestKind*>(kinds.insertAt(new SelectionTestKind(type, name, available, active, first, last)));
    }
    // The sheet with the page; steps run with the page shown, then OK. Answers the page's result.
    bool runPage(const std::function<void(ReportSelectionPage&)>& steps)
    {
        // The host is declared before the sheet, so it is destroyed after it.
        ControlHost host;
        PropertySheet sheet(&host, "Print", PSH_NOAPPLYNOW, false);
        auto* page = new ReportSelectionPage(&sheet, &kinds, "Reports");
        sheet.addPage(page);
        bool result = false;
        // The second step does nothing itself; the work is in the first one, and PSBTN_OK names
        // the button pressed after both. The result is read before the sheet goes out of scope.
        RunSheet(sheet, {Once([&] { steps(*page); }), Once([&] { (void)0; })}, PSBTN_OK);
        result = page->result;
        return result;
    }
    // Writes a line for each top item: its text, a colon, then its children, with a plus after a
    // ticked one, as in "Labels: Oversize Decoiler+". A top item without children gives just its
    // text and the colon.
    static std::vector<std::string> topTexts(ReportSelectionTree& tree)
    {
        std::vector<std::string> out;
        for (TreeItem* top = tree.root(); top; top = top->nextSibling()) {
            std::string line = top->text.c_str();
            line += ":";
            for (TreeItem* child = top->firstChild(); child; child = child->nextSibling())
                line += std::string(" ") + child->text.c_str() + (child->isChecked() ? "+" : "");
            out.push_back(line);
        }
        return out;
    }
    // Searches just the second level, so a family with the same name as a definition is not
    // mistaken for it. Null when nothing matches.
    static TreeItem* itemNamed(ReportSelectionTree& tree, const char* name)
    {
        for (TreeItem* top = tree.root(); top; top = top->nextSibling())
            for (TreeItem* child = top->firstChild(); child; child = child->nextSibling())
                if (child->text.equals(String(name)))
                    return child;
        return nullptr;
    }

    DynPtrArray<ReportKind> kinds;
};

TEST_F(ReportSelectionOnScreen, FamiliesGatherTheAvailableDefinitionsAndAnUnavailableOneLosesItsMark)
{
    add(ReportTypeItems, "Cut list", true, 1);
    add(ReportTypeOversizeLabels, "Oversize", true, 0);
    add(ReportTypeDecoilerLabels, "Decoiler", true, 1);
    // Starts out marked, so the 0 found at the end can come only from the sheet's run.
    SelectionTestKind* gone = add(ReportTypeItemWorksheet, "Sheet", false, 1);
    std::vector<std::string> seen;
    // Stays -1 if the step never ran, which tells that apart from an empty tree.
    int available = -1;
    runPage([&](ReportSelectionPage& page) {
        seen = topTexts(*page.selectionTree());
        available = static_cast<int>(seen.size());
    });
    const std::string labels = TheDictionary().text(2487);
    // Both label types share one family, in the order they were added, and the unavailable
    // worksheet brings no family of its own.
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(TheDictionary().text(1757)) + ": Cut list+",
                                              labels + ": Oversize Decoiler+"}));
    EXPECT_EQ(gone->active, 0) << "a definition that cannot print loses its selection";
    EXPECT_EQ(available, 2);
}

TEST_F(ReportSelectionOnScreen, OkCountsOnlyValidRangesAndAllPagesStoresTheWholeRange)
{
    struct Case {
        const char* what;
        int first, last;
        bool allPages;
        bool result;
        int storedFirst, storedLast;
    } cases[] = {
        {"pages 3 to 2", 3, 2, false, false, 3, 2},
        {"pages 2 to 5", 2, 5, false, true, 2, 5},
        {"pages 2 to 5, then all pages", 2, 5, true, true, 1, 0},
        {"page 4 to the end", 4, 0, false, true, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the definitions of the case before; the pointer kept for that case is dead from
        // here on, so each round adds its own.
        kinds.deleteAllObjects();
        SelectionTestKind* kind = add(ReportTypeItems, "Cut list", true, 1, c.first, c.last);
        // Its range, 1 to 0, is valid, but it is not marked. If it were counted, the case of pages
        // 3 to 2 would answer true.
        add(ReportTypeItems, "Unmarked", true, 0);
        std::string firstShown;
        const bool result = runPage([&](ReportSelectionPage& page) {
            HWND h = page.handle();
            char text[16] = {};
            GetDlgItemTextA(h, ReportSelectionPage::ItemFirstPage, text, sizeof text);
            firstShown = text;
            if (c.allPages) {
                // CheckDlgButton changes only the tick and notifies nobody, so the click is sent
                // to the page by hand.
                CheckDlgButton(h, ReportSelectionPage::ItemAllPages, BST_CHECKED);
                SendMessageA(h, WM_COMMAND, MAKEWPARAM(ReportSelectionPage::ItemAllPages, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(h, ReportSelectionPage::ItemAllPages)));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, ReportSelectionPage::ItemFirstPage)));
            }
        });
        EXPECT_EQ(firstShown, std::to_string(c.first)) << "the fields show the selected definition";
        EXPECT_EQ(result, c.result);
        // A refused range stays as it was, 3 to 2, while all pages turns 2 to 5 into 1 to 0.
        EXPECT_EQ(kind->firstPage, c.storedFirst);
        EXPECT_EQ(kind->lastPage, c.storedLast);
    }
}

TEST_F(ReportSelectionOnScreen, AClickOnACheckBoxMarksTheDefinitionAndClearAllUnmarksEveryOne)
{
    add(ReportTypeItems, "Cut list", true, 1);
    SelectionTestKind* parts = add(ReportTypeParts, "Parts", true, 0);
    // The first one added stands at index 0, so this is the Cut list.
    SelectionTestKind* cut = static_cast<SelectionTestKind*>(kinds.at(0));
    bool clicked = false;
    runPage([&](ReportSelectionPage& page) {
        ReportSelectionTree& tree = *page.selectionTree();
        TreeItem* category = tree.categoryItem(ReportTypeParts);
        // The children of a collapsed item are not on screen, so there would be nothing to click.
        tree.expand(category);
        TreeItem* item = itemNamed(tree, "Parts");
        // A failed assertion leaves only this lambda; clicked then stays false and the check after
        // the run fails as well.
        ASSERT_NE(item, nullptr);
        // The box sits left of the label: a click there through the input queue, as a mouse gives it.
        const IntRect label = tree.itemRect(item, true);
        POINT at{label.left - 8, (label.top + label.bottom) / 2};
        // The label's rectangle is in the tree's client coordinates, but SetCursorPos takes screen
        // coordinates.
        ClientToScreen(tree.handle(), &at);
        SetCursorPos(at.x, at.y);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        // mouse_event only queues the input, so the tree must be given time to handle it before
        // the tick is read.
        PumpMessages(200);
        clicked = item->isChecked();
        Screenshot("report-selection-page");
    });
    EXPECT_TRUE(clicked) << "the click ticked the box";
    EXPECT_EQ(parts->active, 1);
    EXPECT_EQ(cut->active, 1);
    // A second sheet over the same definitions: both are marked when it opens, so Clear All has
    // two marks to remove.
    runPage([&](ReportSelectionPage& page) {
        SendMessageA(page.handle(), WM_COMMAND, MAKEWPARAM(ReportSelectionPage::ItemClearAll, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page.handle(), ReportSelectionPage::ItemClearAll)));
    });
    EXPECT_EQ(parts->active + cut->active, 0);
}

TEST_F(ReportSelectionOnScreen, ThePrintSetupOpensThePageInASheetCaptionedPrintOrPreview)
{
    InstallReportSelectionEditor();
    ReportSettings settings;
    settings.kinds.insertAt(new SelectionTestKind(ReportTypeItems, "Cut list", true, 1, 1, 0));
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        ControlHost host;
        std::string caption;
        ModalScript script;
        // The script has to be running before editSelection is called, because that call returns
        // only once the sheet has closed.
        script.then([&] {
                  HWND sheet = ShownThreadDialog(nullptr);
                  // Answering false makes the script try this step again until the sheet has
                  // appeared.
                  if (!sheet)
                      return false;
                  char text[128] = {};
                  GetWindowTextA(sheet, text, sizeof text);
                  caption = text;
                  // Posted rather than sent, so the step returns before the sheet handles the
                  // button.
                  PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
                  return true;
              });
        script.start();
        EXPECT_EQ(settings.editSelection(&host, preview), 1);
        EXPECT_FALSE(script.timedOut());
        EXPECT_EQ(caption, TheDictionary().text(preview ? 513 : 154));
    }
    settings.kinds.deleteAllObjects();
    // The editor is held globally, so it is taken out again for the tests that follow.
    TheReportSelectionEditor() = nullptr;
}

} // namespace
