#pragma once
// Choosing what to print: the print definitions as a tree with check boxes, grouped by the kind of
// printout, and the property page around it with the page range and the number of copies of the
// definition selected.

#include "controls/CaptionedDialog.h"
#include "controls/TreeView.h"
#include "foundation/DynPtrArray.h"

class ReportKind;
class ReportSettings;

class ReportSelectionTree : public TreeView {
public:
    // The list is not owned; the tree is filled at once.
    ReportSelectionTree(Window* dialog, int controlId, DynPtrArray<ReportKind>* kinds);

    // The category of a print type (a type of its own for one without a family).
    static int categoryOf(int printType);
    // Items of the available definitions under their categories, checked as selected; a definition
    // that is not available loses its selection. Answers the number of available definitions.
    int fill(DynPtrArray<ReportKind>* list);
    // The category item of a print type, appended when missing.
    TreeItem* categoryItem(int printType);
    // Answers the number of items set.
    int setCheck(TreeItem* item, bool state, bool recursive);
    // Writes the check marks of the item and its descendants into their definitions; answers how many
    // definitions are checked.
    int collectChecks(TreeItem* item);
    void checkAll() { markAll(true); }
    void clearAll() { markAll(false); }
    // Every definition item of every category.
    void markAll(bool on);
    // The value link: save writes every check mark back (1); load fills the tree again.
    int save() override;
    int load() override;

    static ReportKind* kindOf(const TreeItem* item);

private:
    DynPtrArray<ReportKind>* kinds; // not owned
};

class ReportSelectionPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4069;
    enum : int {
        ItemTree = 4763, ItemAllPages = 4764, ItemFirstPage = 4765, ItemLastPage = 4766, ItemCopies = 4767,
        ItemClearAll = 4768, ItemCheckAll = 4769
    };

    ReportSelectionPage(PropertySheet* sheet, DynPtrArray<ReportKind>* kinds, const char* caption);

    int onInit(WindowMessage& m) override;
    // Stores the fields and the check marks and counts the valid selections.
    int validate() override;

    // A selected definition's range is valid: to the end from a page above 0, or last at least first, both
    // above 0.
    static bool validRange(const ReportKind& kind);
    // The fields follow the tree's selection.
    void updateFields();
    ReportSelectionTree* selectionTree() const { return tree; }

    bool result = false; // at least one valid selection at the last apply

private:
    int onSelectionChange(WindowMessage& m);
    int onAllPages(WindowMessage& m);
    // Check all or clear all, by the button.
    int onMarkAllButton(WindowMessage& m);
    // The three fields into the bound definition (values below their least are raised to it).
    void storeFields();
    void enableItem(int item, bool on);

    DynPtrArray<ReportKind>* kinds;  // not owned
    ReportSelectionTree* tree = nullptr; // a child
    ReportKind* bound = nullptr;     // the definition the fields edit, or none
    bool busy = false;
};

// The print set-up's choice of reports in a property sheet captioned by text 154 (print) or 513 (preview)
// around the page; 1 when the sheet was accepted with at least one valid selection. Filled into the set-up
// at start-up (see InstallReportSelectionEditor).
int EditReportSelection(Window* parent, ReportSettings& settings, int captionText);
void InstallReportSelectionEditor();
