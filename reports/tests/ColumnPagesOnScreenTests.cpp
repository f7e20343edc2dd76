// The template editor's column pages in a tab control on the test display, driven by real clicks and keys:
// the formula in readable form and built by keys and the column list, the format page of a single- and a
// multi-valued field, decimals stopped by the unit system, a condition that does not parse answered Retry
// and Cancel, the layout and sort pages written into the column, a field element's sheet with the format
// page, and every page photographed.

#include "controls/AutoCompleteEdit.h"
#include "controls/ListBox.h"
#include "controls/TabControl.h"
#include "controls/tests/RealInput.h"
#include "database/ColumnSet.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/Dispatch.h"
#include "framework/MessageBox.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/pages/TextStylePage.h"
#include "reports/templates/ColumnPages.h"
#include "reports/templates/FieldFormatPage.h"
#include "reports/tests/PageSheetKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

namespace {
enum : int { HostTemplate = 19761, ItemTabs = 5250, MsgInstances = 3628, MsgSingleValue = 4453 };
// Numeric single-valued fields, a text field, a multi-valued one, and the formula field.
enum : int { FieldA = 26, FieldB = 27, FieldC = 23, FieldText = 345, FieldConnector = 34, FieldFormula = 38 };

// The editor's part that matters here: a form holding tab control 5250 and the page set in it.
struct PagesForm : FormDialog {
    PagesForm(Window* owner, bool imperial) : FormDialog(owner, ResourceRef(HostTemplate), 0, 0), imperial(imperial) {}
    int onInit(WindowMessage&) override
    {
        tabs = new TabControl(this, ItemTabs);
        pages = std::make_unique<ColumnPageSet>(tabs, imperial);
        return 1;
    }
    bool imperial;
    TabControl* tabs = nullptr;
    std::unique_ptr<ColumnPageSet> pages;
};

struct ColumnPagesOnScreen : PageSheetOnScreen {
    void SetUp() override
    {
        PageSheetOnScreen::SetUp();
        RegisterReportFields(FieldGroupAll);
    }
    void TearDown() override
    {
        if (form) {
            form->pages.reset();
            form->close();
            form.reset();
        }
        SendMouse(0, IntPoint(2, 2));
        PageSheetOnScreen::TearDown();
    }
    PagesForm& open(bool imperial = false)
    {
        form = std::make_unique<PagesForm>(host.get(), imperial);
        form->run(0);
        SetWindowPos(form->handle(), HWND_TOPMOST, 60, 60, 0, 0, SWP_NOSIZE);
        PumpFor(50);
        return *form;
    }
    // The group: three numeric columns captioned "caption 0" to "caption 2", a text column, the formula
    // field summing two of them, and a last numeric column.
    void fillGroup()
    {
        const int ids[] = {FieldA, FieldB, FieldC, FieldText, FieldFormula, FieldA};
        for (int i = 0; i < 6; ++i) {
            auto* column = new FilterTerm(ids[i]);
            if (i < 3)
                column->caption.format("caption %i", i);
            group.columns.insertAt(column);
        }
        group.columns.at(4)->formula = "+#1,*#2";
        group.columns.at(5)->caption = "Area";
    }
    HWND page(int tab) { return form->tabs->page(tab)->handle(); }
    // The condition page brought forward on the column of the group; null when it would not come.
    HWND showCondition(FilterTerm* column)
    {
        open();
        if (!form->pages->show(ColumnPageSet::ConditionTab))
            return nullptr;
        form->pages->bind(column, &group, nullptr, nullptr, 2);
        return page(ColumnPageSet::ConditionTab);
    }

    std::unique_ptr<PagesForm> form;
    ColumnSet group;
};

std::string Text(HWND page, int id)
{
    char text[256] = {};
    GetWindowTextA(GetDlgItem(page, id), text, sizeof(text));
    return text;
}

bool Enabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != 0;
}

// A real click on the upper arrow of a spin edit's scroll bar (its right edge). Press and release are queued
// together: the arrow tracks the button in a loop of its own until it is released.
void ClickSpinUp(HWND edit)
{
    RECT r;
    GetWindowRect(edit, &r);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    const IntPoint at(r.right - arrow / 2 - 1, r.top + 3);
    SendMouse(0, at);
    PumpFor(20);
    SendMouse(MOUSEEVENTF_LEFTDOWN, at);
    SendMouse(MOUSEEVENTF_LEFTUP, at);
    PumpFor(60);
}

void TypeText(HWND target, const char* text)
{
    for (const char* c = text; *c; ++c)
        TypeKey(target, VkKeyScanA(*c) & 0xFF, *c);
}
} // namespace

TEST_F(ColumnPagesOnScreen, FormulaReadsCaptionsAndIsBuiltByKeysAndTheColumnList)
{
    using P = ColumnFormulaPage;
    fillGroup();
    PagesForm& f = open();
    ASSERT_TRUE(f.pages->show(ColumnPageSet::FormulaTab));
    HWND h = page(ColumnPageSet::FormulaTab);

    ColumnSort sort;
    f.pages->bind(group.columns.at(4), &group, &sort, nullptr, 2);
    EXPECT_EQ(Text(h, P::ItemFormula), "+[caption 1]*[caption 2]");
    // The numeric columns before the formula column are offered, the text column is not.
    EXPECT_EQ(SendDlgItemMessageA(h, P::ItemColumns, LB_GETCOUNT, 0, 0), 3);
    SaveScreenshot("column-page-formula");

    FilterTerm* area = group.columns.at(5);
    f.pages->bind(area, &group, &sort, nullptr, 2);
    HWND edit = GetDlgItem(h, P::ItemFormula);
    ClickControlCentre(edit);
    TypeKey(edit, VK_MULTIPLY, '*');
    EXPECT_EQ(Text(h, P::ItemFormula), "[Area]*...");
    EXPECT_STREQ(f.pages->formulaPage()->formulaText().c_str(), "*");
    // A letter is no part of a formula: refused, the formula stays.
    TypeKey(edit, 'X', 'x');
    EXPECT_STREQ(f.pages->formulaPage()->formulaText().c_str(), "*");
    // A double click on the second listed column takes it.
    HWND list = GetDlgItem(h, P::ItemColumns);
    RECT row{};
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    ClickAt(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2, true);
    EXPECT_EQ(Text(h, P::ItemFormula), "[Area]*[caption 1]");
    ClickControlCentre(GetDlgItem(h, P::ItemPlus));
    TypeKey(edit, '2', '2');
    EXPECT_EQ(Text(h, P::ItemFormula), "[Area]*[caption 1]+2");
    EXPECT_TRUE(f.pages->store());
    EXPECT_STREQ(area->formula.c_str(), "*#1,+2");
    // Backspace clears the whole formula.
    TypeKey(edit, VK_BACK, '\b');
    EXPECT_EQ(Text(h, P::ItemFormula), "[Area]");
}

TEST_F(ColumnPagesOnScreen, FormatPageShowsTheInstanceChoiceOnlyForMultiValuedFields)
{
    using P = FieldFormatPage;
    fillGroup();
    auto* connector = new FilterTerm(FieldConnector);
    group.columns.insertAt(connector);
    PagesForm& f = open();
    HWND h = page(ColumnPageSet::FormatTab);

    f.pages->bind(group.columns.at(0), &group, nullptr, nullptr, 2);
    EXPECT_FALSE(Enabled(h, P::ItemInstanceGroup));
    EXPECT_FALSE(Enabled(h, P::ItemOneInstance));
    EXPECT_FALSE(Enabled(h, P::ItemInstance));
    EXPECT_EQ(Text(h, P::ItemInstanceGroup), TheDictionary().text(MsgSingleValue));
    // The heading's caption is the field's own until one is typed (the column's list caption is another).
    EXPECT_EQ(Text(h, P::ItemCaption), group.columns.at(0)->table()->captionText.c_str());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, P::ItemChoice)));
    SaveScreenshot("column-page-format-single");

    f.pages->bind(connector, &group, nullptr, nullptr, 2);
    EXPECT_TRUE(Enabled(h, P::ItemInstanceGroup));
    EXPECT_EQ(Text(h, P::ItemInstanceGroup), TheDictionary().text(MsgInstances));
    EXPECT_EQ(SendDlgItemMessageA(h, P::ItemAllInstances, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(Enabled(h, P::ItemInstance));
    ClickControlCentre(GetDlgItem(h, P::ItemOneInstance));
    EXPECT_TRUE(Enabled(h, P::ItemInstance));
    const std::string automatic = Text(h, P::ItemCaption);
    ClickSpinUp(GetDlgItem(h, P::ItemInstance));
    EXPECT_EQ(Text(h, P::ItemInstance), "2");
    EXPECT_EQ(Text(h, P::ItemCaption), automatic + " #2");
    SaveScreenshot("column-page-format-multi");
    EXPECT_TRUE(f.pages->store());
    EXPECT_EQ(connector->record()->instanceIndex, 1);
    // The automatic caption is not stored as an override.
    EXPECT_TRUE(connector->record()->caption.isEmpty());

    // Nothing bound: every control disabled.
    f.pages->bind(nullptr, nullptr, nullptr, nullptr, 2);
    EXPECT_FALSE(Enabled(h, P::ItemCaption));
    EXPECT_FALSE(Enabled(h, P::ItemMaxDecimals));
}

TEST_F(ColumnPagesOnScreen, DecimalsStopAtThreeMetricAndFiveImperial)
{
    using P = FieldFormatPage;
    for (bool imperial : {false, true}) {
        SCOPED_TRACE(imperial);
        group.columns.deleteAllObjects();
        fillGroup();
        group.columns.at(0)->record()->maxDecimals = 0;
        group.columns.at(0)->record()->minDecimals = 0;
        PagesForm& f = open(imperial);
        HWND h = page(ColumnPageSet::FormatTab);
        f.pages->bind(group.columns.at(0), &group, nullptr, nullptr, 2);
        ASSERT_TRUE(Enabled(h, P::ItemMaxDecimals));
        for (int i = 0; i < 7; ++i)
            ClickSpinUp(GetDlgItem(h, P::ItemMaxDecimals));
        EXPECT_EQ(Text(h, P::ItemMaxDecimals), imperial ? "5" : "3");
        EXPECT_TRUE(f.pages->store());
        EXPECT_EQ(group.columns.at(0)->record()->maxDecimals, imperial ? 5 : 3);
        form->pages.reset();
        form->close();
        form.reset();
        PumpFor(30);
    }
}

TEST_F(ColumnPagesOnScreen, ConditionThatDoesNotParseAsksRetryOrCancel)
{
    using P = ColumnConditionPage;
    fillGroup();
    FilterTerm* column = group.columns.at(0);
    column->filterText = "#26>10";
    HWND h = showCondition(column);
    ASSERT_NE(h, nullptr);
    PagesForm& f = *form;
    EXPECT_EQ(Text(h, P::ItemCondition), "caption 0 > 10") << "shown as words";
    SaveScreenshot("column-page-condition");

    const bool wasUnattended = SetUnattended(false);
    HWND edit = GetDlgItem(h, P::ItemCondition);
    for (int answer : {IDRETRY, IDCANCEL}) {
        SCOPED_TRACE(answer == IDRETRY ? "Retry" : "Cancel");
        SetWindowTextA(edit, "");
        ClickControlCentre(edit);
        TypeText(edit, "#26<");
        HWND box = nullptr;
        std::string boxText;
        ModalScript script;
        script.then([&] { return (box = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(box); })
            .then([&] {
                char text[512] = {};
                GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                boxText = text;
                if (answer == IDRETRY)
                    SaveScreenshot("column-page-condition-retry");
                ClickControlCentre(GetDlgItem(box, answer));
                return true;
            });
        script.start(40, 8000);
        const bool stored = f.pages->store();
        EXPECT_TRUE(script.finished());
        EXPECT_NE(boxText.find(TheDictionary().text(3047)), std::string::npos) << boxText;
        EXPECT_STREQ(column->filterText.c_str(), "#26>10");
        if (answer == IDRETRY) {
            EXPECT_FALSE(stored);
            EXPECT_EQ(f.pages->current(), ColumnPageSet::ConditionTab);
            EXPECT_EQ(Text(h, P::ItemCondition), "#26<");
        } else {
            EXPECT_TRUE(stored);
            EXPECT_EQ(Text(h, P::ItemCondition), "caption 0 > 10");
        }
    }
    SetUnattended(wasUnattended);

    // A condition that parses is taken, with the mode chosen.
    SetWindowTextA(edit, "");
    ClickControlCentre(edit);
    TypeText(edit, "#26<5");
    ClickControlCentre(GetDlgItem(h, P::ItemModeLast));
    EXPECT_TRUE(f.pages->store());
    EXPECT_STREQ(column->filterText.c_str(), "#26<5");
    EXPECT_EQ(column->filterMode, FilterBlankFailing);
}

TEST_F(ColumnPagesOnScreen, ConditionIsTypedAsWordsWithCompletionAndStoredAsIds)
{
    using P = ColumnConditionPage;
    fillGroup();
    FilterTerm* column = group.columns.at(2);
    column->filterText = "#27<5&#23=7&#345=x";
    HWND h = showCondition(column);
    ASSERT_NE(h, nullptr);
    PagesForm& f = *form;
    EXPECT_EQ(Text(h, P::ItemCondition), "caption 1 < 5 and caption 2 = 7 and #345 = x")
        << "the columns up to this one are offered: the text column after it is not";
    EXPECT_TRUE(f.pages->store());
    EXPECT_STREQ(column->filterText.c_str(), "#27<5&#23=7&#345=x") << "a condition left as shown is not rewritten";

    // Words typed with completion: Return takes the list's choice for the part under the caret.
    HWND edit = GetDlgItem(h, P::ItemCondition);
    auto* editor = dynamic_cast<AutoCompleteEdit*>(WindowFromHandle(edit));
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(edit, "");
    ClickControlCentre(edit);
    TypeText(edit, "caption 2 ");
    ASSERT_TRUE(editor->isListShown());
    EXPECT_EQ(ListTexts(*editor->completionList()), (std::vector<std::string>{"<", ">", "=", "not"}));
    TypeText(edit, "> 1 o");
    ASSERT_TRUE(editor->isListShown());
    TypeKey(edit, VK_RETURN);
    EXPECT_EQ(Text(h, P::ItemCondition), "caption 2 > 1 or");
    TypeText(edit, " capt");
    ASSERT_TRUE(editor->isListShown());
    EXPECT_EQ(ListTexts(*editor->completionList()), (std::vector<std::string>{"caption 0", "caption 1", "caption 2"}));
    TypeKey(edit, VK_DOWN); // a move in the list writes its choice
    EXPECT_EQ(Text(h, P::ItemCondition), "caption 2 > 1 or caption 1");
    TypeText(edit, " not 3");
    EXPECT_EQ(Text(h, P::ItemCondition), "caption 2 > 1 or caption 1 not 3");
    SaveScreenshot("column-page-condition-words");
    EXPECT_TRUE(f.pages->store());
    EXPECT_STREQ(column->filterText.c_str(), "#23 > 1 | #27 ! 3");

    // A word that names no field is refused as a condition that cannot be understood.
    SetWindowTextA(edit, "");
    ClickControlCentre(edit);
    TypeText(edit, "captoin 1 < 3");
    const bool wasUnattended = SetUnattended(false);
    ModalScript script;
    HWND box = nullptr;
    script.then([&] { return (box = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(box); })
        .then([&] {
            ClickControlCentre(GetDlgItem(box, IDRETRY));
            return true;
        });
    script.start(40, 8000);
    EXPECT_FALSE(f.pages->store());
    EXPECT_TRUE(script.finished());
    SetUnattended(wasUnattended);
    EXPECT_STREQ(column->filterText.c_str(), "#23 > 1 | #27 ! 3");
}

TEST_F(ColumnPagesOnScreen, LayoutAndSortPagesWriteTheColumn)
{
    using L = ColumnLayoutPage;
    using S = ColumnSortPage;
    fillGroup();
    FilterTerm* column = group.columns.at(0);
    FilterTerm* text = group.columns.at(3);
    column->optionB = 8; // a bit no box owns stays
    PagesForm& f = open();
    ColumnSort sort;
    ASSERT_TRUE(f.pages->show(ColumnPageSet::LayoutTab));
    HWND h = page(ColumnPageSet::LayoutTab);
    f.pages->bind(column, &group, &sort, nullptr, 2);
    EXPECT_TRUE(Enabled(h, L::ItemShowZero));
    SendDlgItemMessageA(h, L::ItemTotal, BM_CLICK, 0, 0);
    SendDlgItemMessageA(h, L::ItemGrandTotal, BM_CLICK, 0, 0);
    HWND width = GetDlgItem(h, L::ItemWidth);
    ClickControlCentre(width);
    SendMessageA(width, EM_SETSEL, 0, -1);
    TypeText(width, "25.5");
    SaveScreenshot("column-page-layout");

    ASSERT_TRUE(f.pages->show(ColumnPageSet::SortTab));
    HWND s = page(ColumnPageSet::SortTab);
    ClickControlCentre(GetDlgItem(s, S::ItemModeLast));
    ClickSpinUp(GetDlgItem(s, S::ItemPosition));
    ClickSpinUp(GetDlgItem(s, S::ItemPosition));
    SendDlgItemMessageA(s, S::ItemDescending, BM_CLICK, 0, 0);
    SaveScreenshot("column-page-sort");
    EXPECT_TRUE(f.pages->store());
    EXPECT_DOUBLE_EQ(column->width, 25.5);
    EXPECT_EQ(column->total, 1);
    EXPECT_TRUE(column->grandTotal());
    EXPECT_EQ(column->optionB & 8, 8);
    EXPECT_EQ(column->groupMode, GroupStart);
    EXPECT_EQ(sort.position, 2);
    EXPECT_TRUE(sort.descending);

    // A text column prints no zeros: the box is cleared and disabled.
    f.pages->show(ColumnPageSet::LayoutTab);
    f.pages->bind(text, &group, &sort, nullptr, 2);
    EXPECT_FALSE(Enabled(h, L::ItemShowZero));
    EXPECT_EQ(SendDlgItemMessageA(h, L::ItemShowZero, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // A read-only template is shown, never changed.
    f.pages->setReadOnly(true);
    EXPECT_FALSE(Enabled(h, L::ItemWidth));
}

TEST_F(ColumnPagesOnScreen, FieldElementSheetHasTheFormatPageFirst)
{
    ReportField* field = GetTableRegistry().openCopy(FieldConnector);
    ASSERT_NE(field, nullptr);
    std::unique_ptr<ReportField> owned(field);
    FieldElement element;
    element.applyDefaults(field);
    PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
    ASSERT_EQ(field->editProperties(&sheet, &element, nullptr, 3), 3);
    auto* format = dynamic_cast<FieldFormatPage*>(sheet.page(0));
    ASSERT_NE(format, nullptr);
    EXPECT_NE(dynamic_cast<TextStyleFramePage*>(sheet.page(1)), nullptr);
    EXPECT_NE(dynamic_cast<TextStylePage*>(sheet.page(2)), nullptr);
    runPage(sheet, format, [&](HWND h) {
        // A layout element has no alignment choice on this page (its alignment page has it).
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, FieldFormatPage::ItemChoice)));
        EXPECT_TRUE(Enabled(h, FieldFormatPage::ItemAllInstances));
        SetDlgItemTextA(h, FieldFormatPage::ItemCaption, "Flanges");
        SaveScreenshot("field-format-page-sheet");
    }, PSBTN_OK);
    EXPECT_STREQ(element.caption.c_str(), "Flanges");
}
