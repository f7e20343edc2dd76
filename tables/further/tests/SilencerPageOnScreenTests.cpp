// The silencer page in its sheet on the test display: the tabs refill the list on each switch, a new
// element is an outer one, OK writes the copy back; without the right to change tables the editors only
// show and the file stays as it was; the pickers offer inner elements only where asked and stretch the
// airway for a width no silencer offers.

#include "FurtherPageOnScreenKit.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SilencerTable.h"
#include "tables/further/SilencerEditors.h"

#include <commctrl.h>

#include <string>
#include <tuple>
#include <vector>

using namespace furthertest;
using dbtest::ReadBytes;

namespace {

struct SilencerPageOnScreen : FurtherPageOnScreen {
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        static bool registered = [] {
            RegisterSilencerTable();
            return true;
        }();
        (void)registered;
        // Elements A, B (outer, 100 wide), C and D (inner, 50 wide); silencer "Row" with airway 10 up to 1000
        // offers 210, 270, 330 ...
        const std::tuple<const char*, double, int32_t> made[] = {
            {"A", 100, SilencerOuterElement}, {"B", 100, SilencerOuterElement}, {"C", 50, SilencerInnerElement},
            {"D", 50, SilencerInnerElement}};
        for (auto [name, width, position] : made) {
            auto* e = new SilencerElement(name);
            e->width = width;
            e->position = position;
            silencers().addElement(e);
        }
        auto* s = new Silencer("Row");
        s->outerA = 1;
        s->outerB = 2;
        s->innerA = 3;
        s->innerB = 4;
        s->airway = 10;
        s->maximumWidth = 1000;
        silencers().addSilencer(s);
        ASSERT_TRUE(silencers().save());
    }
    SilencerTable& silencers() { return *SilencersOf(*db); }

    static void ChooseTab(Window* page, int tab)
    {
        HWND tabs = GetDlgItem(page->handle(), RecordTablePage::TabsId);
        TabCtrl_SetCurSel(tabs, tab);
        NMHDR changed{tabs, UINT_PTR(RecordTablePage::TabsId), UINT(TCN_SELCHANGE)};
        SendMessageA(page->handle(), WM_NOTIFY, RecordTablePage::TabsId, LPARAM(&changed));
    }
};

TEST_F(SilencerPageOnScreen, TheTabsRefillTheListAndANewElementIsOuter)
{
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SilencerPage(&sheet);
    sheet.addPage(page);
    auto list = [&] { return static_cast<SilencerListView*>(page->list()); };
    std::vector<std::string> first, elements, back, again;
    std::string positionShown, rowShown;
    ModalScript script;
    script.then([&] { return page->handle() && list() && list()->handle(); })
        .then([&] {
            first = Names(*list());
            ChooseTab(page, 1);
            elements = Names(*list());
            ChooseTab(page, 0);
            back = Names(*list());
            page->copy().addElement(new SilencerElement("E"));
            ChooseTab(page, 1);
            again = Names(*list());
            SaveScreenshot("silencer-elements");
            PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(RecordTablePage::NewId, BN_CLICKED), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, RecordGridDialog::GridId);
            auto* grid = dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, RecordGridDialog::GridId)));
            String text;
            if (grid && grid->rowCount() > 2)
                grid->cell(1, 2)->text(text);
            positionShown = text.c_str();
            SaveScreenshot("silencer-new-element");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) == nullptr; })
        .then([&] {
            ChooseTab(page, 0);
            rowShown = list()->itemCount() ? list()->cellText(0, 1).c_str() : "";
            SaveScreenshot("silencer-page");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(first, (std::vector<std::string>{"Row"}));
    EXPECT_EQ(elements, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(back, first);
    EXPECT_EQ(again, (std::vector<std::string>{"A", "B", "C", "D", "E"})) << "the element list is read again";
    EXPECT_EQ(positionShown, TheDictionary().text(161)) << "a new element is outer";
    EXPECT_EQ(rowShown, "A");

    SilencerTable reread;
    ASSERT_TRUE(reread.load(1));
    ASSERT_EQ(reread.elementCount(false), 6) << "the copy went back on OK";
    EXPECT_EQ(reread.elementOrNull(6)->position, SilencerOuterElement);
}

TEST_F(SilencerPageOnScreen, WithoutTheRightTheEditorsOnlyShowAndNothingGoesBack)
{
    const std::string before = ReadBytes(path("Silencer.BRX").c_str());
    TheUser().rights = RightAdministrator;
    PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
    auto* page = new SilencerPage(&sheet);
    sheet.addPage(page);
    auto list = [&] { return static_cast<SilencerListView*>(page->list()); };
    bool newEnabled = true, readOnly = false;
    int made = -1;
    ModalScript script;
    script.then([&] { return page->handle() && list() && list()->handle(); })
        .then([&] {
            newEnabled = IsWindowEnabled(GetDlgItem(page->handle(), RecordTablePage::NewId)) != 0;
            ChooseTab(page, 1);
            made = list()->newRecord();
            list()->selectOnly(0, false);
            PostMessageA(list()->handle(), WM_COMMAND, MAKEWPARAM(CmdRecordEdit, 0), 0);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) != nullptr; })
        .then([&] {
            HWND dialog = DialogWith(sheet, RecordGridDialog::GridId);
            auto* grid = dynamic_cast<Multibox*>(WindowFromHandle(GetDlgItem(dialog, RecordGridDialog::GridId)));
            readOnly = grid && grid->isReadOnly();
            SaveScreenshot("silencer-element-read-only");
            ClickItem(dialog, IDOK);
            return true;
        })
        .then([&] { return DialogWith(sheet, RecordGridDialog::GridId) == nullptr; })
        .then([&] {
            // What reaches the copy without the right must not reach the file.
            page->copy().elementOrNull(1)->width = 999;
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(newEnabled);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(readOnly) << "the element editor too";
    EXPECT_EQ(ReadBytes(path("Silencer.BRX").c_str()), before);
    EXPECT_EQ(silencers().elementOrNull(1)->width, 100) << "the database's table is untouched";
}

TEST_F(SilencerPageOnScreen, ThePickersOfferInnerElementsOnlyAndStretchTheAirway)
{
    int element = 0;
    SilencerElementComboBox inner(host, LayoutRule::constructWithRect(IntRect(10, 10, 200, 200)),
                                  WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 401, &element, nullptr,
                                  SilencerInnerElement, true);
    std::vector<std::string> innerNames;
    for (int i = 0; i < inner.count(); ++i)
        innerNames.push_back(inner.itemText(i).c_str());
    EXPECT_EQ(innerNames, (std::vector<std::string>{TheDictionary().text(38), "C", "D"}));

    // A silencer that never stops growing offers nothing and does not hold the picker up.
    auto* flat = new Silencer("Flat");
    flat->airway = 1e-9;
    flat->maximumWidth = 1e9;
    silencers().addSilencer(flat);

    SilencerReference reference;
    reference.firstIsWidth = 1;
    reference.setSizes(300, 200, 1000);
    SilencerComboBox box(host, LayoutRule::constructWithRect(IntRect(10, 40, 200, 200)),
                         WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 402, &reference.silencerIndex, nullptr, true,
                         &reference);
    ASSERT_EQ(box.count(), 2);
    EXPECT_STREQ(box.itemText(1).c_str(), "Row [25.0]") << "the nearest standard width, stretched to 300";
    EXPECT_EQ(reference.standardWidth, 270);
    EXPECT_EQ(reference.approximated, 1);

    SilencerReference exact;
    exact.firstIsWidth = 1;
    exact.setSizes(330, 200, 1000);
    box.rebind(&exact);
    ASSERT_EQ(box.count(), 2);
    EXPECT_STREQ(box.itemText(1).c_str(), "Row [10.0]");
    EXPECT_EQ(exact.approximated, 0);
}

}  // namespace

namespace {

TEST_F(SilencerPageOnScreen, TheSettingsDialogChangesTheCopyOnlyWithTheRight)
{
    for (unsigned rights : {unsigned(RightsAll), unsigned(RightAdministrator)}) {
        const bool mayChange = rights == RightsAll;
        TheUser().rights = rights;
        PropertySheet sheet(host, "Tables", PSH_NOAPPLYNOW, false);
        auto* page = new SilencerPage(&sheet);
        sheet.addPage(page);
        bool readOnly = false;
        ModalScript script;
        script.then([&] { return page->handle() && page->list(); })
            .then([&] {
                PostMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(SilencerPage::SettingsId, BN_CLICKED), 0);
                return true;
            })
            .then([&] { return DialogWith(sheet, SilencerSettingsDialog::MaterialId) != nullptr; })
            .then([&] {
                HWND dialog = DialogWith(sheet, SilencerSettingsDialog::MaterialId);
                readOnly = (GetWindowLongA(GetDlgItem(dialog, 3386), GWL_STYLE) & ES_READONLY) != 0;
                SetDlgItemTextA(dialog, 3386, "123");
                SaveScreenshot(mayChange ? "silencer-settings" : "silencer-settings-read-only");
                ClickItem(dialog, IDOK);
                return true;
            })
            .then([&] { return DialogWith(sheet, SilencerSettingsDialog::MaterialId) == nullptr; })
            .then([&] {
                sheet.pressButton(PSBTN_CANCEL);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished()) << rights;
        EXPECT_EQ(readOnly, !mayChange);
        EXPECT_EQ(page->copy().settings[0], mayChange ? 123 : 0) << "without the right the copy keeps its value";
    }
}

}  // namespace
