#pragma once
// The five pages of the report template editor that edit the selected column: format, layout, sort,
// formula and condition, in the editor's tab control in that order. The editor binds the column (or
// nothing, which clears and disables the pages) whenever its selection changes, and asks the set to store
// before it moves on; a page that refuses (a condition that does not parse and the user chose Retry)
// keeps the user where he is.

#include "controls/CaptionedDialog.h"
#include "controls/EditBox.h"
#include "foundation/String.h"
#include "reports/templates/ColumnFormula.h"

#include <vector>

class ColumnSet;
class FieldConditionEditor;
class FieldFormatPage;
class FilterTerm;
class ListBox;
class ListReport;
class RadioGroup;
class TabControl;

// A column's place in its group's sort list, which the editor keeps per column line: the stored list
// (1-based column numbers, negative for descending) becomes a position and a flag per column when a
// template is loaded, and is rebuilt from them when it is saved. Position 0: not sorted.
struct ColumnSort {
    int position = 0;
    bool descending = false;
};

// What every column page does: shows a column of a group (null: cleared and disabled), applies its values
// (false refuses: the user stays), and keeps its controls disabled for a read-only template.
class ColumnPage : public CaptionedDialog {
public:
    ColumnPage(TabControl* tabs, int templateId);

    virtual void showColumn(FilterTerm* column, ColumnSet* group, ColumnSort* sort) = 0;
    virtual bool applyColumn() = 0;
    void setReadOnly(bool on);
    // The tab control asks before the page is left: the page applies its values.
    int onKillActive(int direction) override;
    int validate() override;

protected:
    // Every child enabled as the bound column and the read-only state allow; then the page's own rules.
    void enableAll();
    virtual void enableOwn() {}
    bool editable() const { return column && !readOnly; }

    FilterTerm* column = nullptr;   // not owned
    ColumnSet* group = nullptr;     // not owned
    bool readOnly = false;
};

class ColumnLayoutPage : public ColumnPage {
public:
    static constexpr int TemplateId = 4094;
    enum : int {
        ItemWidth = 4869, ItemShowZero = 4870, ItemTotal = 4872, ItemKeepZeroSums = 5249, ItemGrandTotal = 5303,
        ItemSuppressRepeats = 5304, ItemSeparateOnChange = 5505
    };

    explicit ColumnLayoutPage(TabControl* tabs);
    int onInit(WindowMessage& m) override;
    void showColumn(FilterTerm* column, ColumnSet* group, ColumnSort* sort) override;
    bool applyColumn() override;

private:
    void enableOwn() override;

    double width = 0;
    int showZero = 0, total = 0, keepZeroSums = 0, grandTotal = 0, suppressRepeats = 0, separateOnChange = 0;
    bool numeric = false;
};

class ColumnSortPage : public ColumnPage {
public:
    static constexpr int TemplateId = 4095;
    enum : int { ItemModeGroup = 4881, ItemModeFirst = 4877, ItemModeLast = 4879, ItemPosition = 4880,
                 ItemDescending = 4876 };

    explicit ColumnSortPage(TabControl* tabs);
    int onInit(WindowMessage& m) override;
    void showColumn(FilterTerm* column, ColumnSet* group, ColumnSort* sort) override;
    bool applyColumn() override;

private:
    ColumnSort* sort = nullptr;     // not owned
    int mode = 0, position = 0, descending = 0;
};

class ColumnFormulaPage : public ColumnPage {
public:
    static constexpr int TemplateId = 4068;
    enum : int { ItemFormula = 4755, ItemHint = 4762, ItemColumns = 4756, ItemTimes = 4757, ItemDivide = 4758,
                 ItemPlus = 4759, ItemMinus = 4760, ItemClear = 4761 };

    explicit ColumnFormulaPage(TabControl* tabs);
    int onInit(WindowMessage& m) override;
    void showColumn(FilterTerm* column, ColumnSet* group, ColumnSort* sort) override;
    bool applyColumn() override;

    // One key on the formula (an operator, a digit, '.', Backspace or Delete); a key that would make the
    // formula invalid is refused with a warning beep.
    void typeKey(char key);
    // The listed column at a row of the list appended.
    void addListedColumn(int row);
    const String& formulaText() const { return formula; }
    String readableText() const;

private:
    int onColumnChosen(WindowMessage& m);
    int onOperator(WindowMessage& m);
    int onClear(WindowMessage& m);
    void showFormula();

    String formula;
    std::vector<FormulaColumn> captions;
    FormulaColumn own;
    bool formulaField = false;
    EditBox* edit = nullptr;        // the page's children
    ListBox* listed = nullptr;
};

class ColumnConditionPage : public ColumnPage {
public:
    static constexpr int TemplateId = 4067;
    enum : int { ItemModeGroup = 5362, ItemModeFirst = 5359, ItemModeLast = 5361, ItemCondition = 4748,
                 ItemHint = 4750 };

    explicit ColumnConditionPage(TabControl* tabs);
    int onInit(WindowMessage& m) override;
    void showColumn(FilterTerm* column, ColumnSet* group, ColumnSort* sort) override;
    // A condition that does not parse asks Retry (false: the page stays) or Cancel (the condition the column
    // had when it was shown comes back).
    bool applyColumn() override;

private:
    // The group's columns up to and including the shown one are offered, with their captions.
    void offerColumns();

    String condition;
    String shownCondition;
    int mode = 0;
    FieldConditionEditor* edit = nullptr;   // the page's child
};

class ColumnPageSet {
public:
    enum : int { FormatTab = 0, LayoutTab = 1, SortTab = 2, FormulaTab = 3, ConditionTab = 4, TabCount = 5 };

    // Adds the five pages to the tab control (the editor's, item 5250) and shows the format page. imperial
    // decides how many decimals the format page offers (5, else 3).
    ColumnPageSet(TabControl* tabs, bool imperial);
    ~ColumnPageSet();
    ColumnPageSet(const ColumnPageSet&) = delete;
    ColumnPageSet& operator=(const ColumnPageSet&) = delete;

    // Brings a page forward (the tab control asks the current page first; false when it refused).
    bool show(int tab);
    int current() const;

    // Shows a column of a group of the report (a template of templateType, 2 items ... 14 ancillaries).
    // A null column (a group line or nothing selected) clears and disables every page. sort is the
    // editor's entry for the column line (may be null: the sort page then edits a private one). Nothing is
    // written into the column before store.
    void bind(FilterTerm* column, ColumnSet* group, ColumnSort* sort, ListReport* report, int templateType);
    // Read-only templates are shown but not changed: the pages' controls are disabled and store does
    // nothing.
    void setReadOnly(bool readOnly);

    // Writes the edited values of every page into the bound column; true without a column. False keeps
    // the user on the page that refused (its tab is brought forward).
    bool store();

    FilterTerm* column() const { return bound; }

    FieldFormatPage* formatPage() const { return format; }
    ColumnLayoutPage* layoutPage() const { return layout; }
    ColumnSortPage* sortPage() const { return sort; }
    ColumnFormulaPage* formulaPage() const { return formula; }
    ColumnConditionPage* conditionPage() const { return condition; }

private:
    TabControl* tabs;                       // not owned; owns the pages
    FieldFormatPage* format = nullptr;      // the tab control's
    ColumnLayoutPage* layout = nullptr;
    ColumnSortPage* sort = nullptr;
    ColumnFormulaPage* formula = nullptr;
    ColumnConditionPage* condition = nullptr;
    FilterTerm* bound = nullptr;            // not owned
    ColumnSort spareSort;
    bool readOnly = false;
};
