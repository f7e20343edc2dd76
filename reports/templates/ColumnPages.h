#pragma once
// The five pages of the report template editor that edit the selected column: format, layout, sort,
// formula and condition, in the editor's tab control in that order. The editor binds the column (or
// nothing, which clears and disables the pages) whenever its selection changes, and asks the set to store
// before it moves on; a page that refuses (a condition that does not parse and the user chose Retry)
// keeps the user where he is.

class ColumnSet;
class ColumnConditionPage;
class ColumnFormulaPage;
class ColumnLayoutPage;
class ColumnSortPage;
class FieldFormatPage;
class FilterTerm;
class ListReport;
class TabControl;

// A column's place in its group's sort list, which the editor keeps per column line: the stored list
// (1-based column numbers, negative for descending) becomes a position and a flag per column when a
// template is loaded, and is rebuilt from them when it is saved. Position 0: not sorted.
struct ColumnSort {
    int position = 0;
    bool descending = false;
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
