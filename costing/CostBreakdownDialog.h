#pragma once
// The cost breakdown of one or more job items: the root lines (the caller's) shown as a tree in a fixed
// font, each group of siblings in aligned columns, with a button that prints the same lines.

#include "controls/FormDialog.h"
#include "database/TablePrintout.h"

#include <vector>

class CostLine;
class Font;
class TreeItem;
class TreeView;

// The lines as the printout takes them: each root and its branch, a preferred page break after each root.
TablePrintout CostBreakdownPrintout(const std::vector<const CostLine*>& roots);
// Inserts the line's text under parent (the top level when null), then its children under it.
void FillCostTree(TreeView& tree, TreeItem* parent, const CostLine& line, int titleWidth, int valueWidth);

class CostBreakdownDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2055;
    enum : int { ItemTree = 3169, ItemPrint = 3170 };
    enum : int { PrintImage = 23 };

    // The lines stay the caller's and must outlive the dialog.
    CostBreakdownDialog(Window* parent, std::vector<const CostLine*> roots);
    ~CostBreakdownDialog() override;

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;

    TreeView* tree = nullptr;       // a child of the dialog

private:
    int onPrint(WindowMessage& m);
    void arrange();

    std::vector<const CostLine*> roots;
    Font* font = nullptr;           // owned
};
