/*
 * Shows cost lines with their sub-lines as a tree in a resizable dialog, and prints the same
 * breakdown as a table. The caller passes root lines as plain pointers; the dialog reads them when
 * it opens and again for each print, so they must outlive it. onInit builds the tree, font and
 * print button before arrange places them, and onSize repeats the placing.
 */
#include "costing/CostBreakdownDialog.h"

#include "controls/ImageButton.h"
#include "controls/ToolTip.h"
#include "controls/TreeView.h"
#include "database/CostLine.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"

#include <windows.h>
#include <commctrl.h>

namespace {
enum : int { MsgBreakdownTitle = 2266 };
// Preferred, not forced: a page may break between two items' breakdowns.
constexpr int BreakBetweenRoots = 1;
}

TablePrintout CostBreakdownPrintout(const std::vector<const CostLine*>& roots)
{
    TablePrintout printout(DictionaryText(MsgBreakdownTitle));
    for (const CostLine* root : roots) {
        if (!root)
            continue;
        // The line goes through "%s" because its own text may hold a percent sign, which must not
        // be read as a format.
        root->print([&printout](const String& line) { printout.printf("%s", line.c_str()); }, 0, 0, 0);
        printout.pageBreak(BreakBetweenRoots);
    }
    return printout;
}

// Adds a line and then its children beneath it, depth first. A null parent puts the line at the
// top level; if inserting fails, its whole branch is left out.
void FillCostTree(TreeView& tree, TreeItem* parent, const CostLine& line, int titleWidth, int valueWidth)
{
    const String text = line.text(titleWidth, valueWidth);
    TreeItem* item = tree.insertItem(new TreeItem(&tree, text.c_str(), -1, nullptr), parent, nullptr, false, false);
    if (!item)
        return;
    for (int i = 0; i < line.childCount(); ++i)
        FillCostTree(tree, item, *line.child(i), titleWidth, valueWidth);
}

// Inside the initialiser's parentheses, roots means the parameter, which hides the member of that
// name.
CostBreakdownDialog::CostBreakdownDialog(Window* parent, std::vector<const CostLine*> roots)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 0), roots(std::move(roots))
{
    setFlags(DialogCentre);
}

CostBreakdownDialog::~CostBreakdownDialog()
{
    // The tree merely uses the font; the dialog owns it, and deleting null is harmless if onInit
    // never ran.
    delete font;
}

int CostBreakdownDialog::onInit(WindowMessage&)
{
    tree = new TreeView(this, ItemTree);
    HDC screen = GetDC(nullptr);
    // Turns 10 points into pixels: at 96 dpi, 10 * 96 / 72 rounds to 13. The height is passed
    // negative below, which Windows takes as character height, not cell height.
    const int height = MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    // A fixed pitch where Courier New is missing, so the columns still line up.
    font = Font::constructFromFace("Courier New", IntPoint(0, -height), FW_NORMAL, FF_MODERN, FIXED_PITCH);
    if (font)
        tree->setFont(font, false, false);
    for (const CostLine* root : roots)
        if (root)
            FillCostTree(*tree, nullptr, *root, 0, 0);
    // Just the top level is opened; deeper levels stay as inserted.
    for (TreeItem* item = tree->root(); item; item = item->nextSibling())
        tree->expand(item);
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemPrint, TheApp() ? TheApp()->imageList() : nullptr, PrintImage, false, tips, false);
    onCommand(this, &CostBreakdownDialog::onPrint, ItemPrint);
    // Comes last because it looks up the print button created above.
    arrange();
    return 1;
}

int CostBreakdownDialog::onSize(WindowMessage& m)
{
    FormDialog::onSize(m);
    arrange();
    return 0;
}

void CostBreakdownDialog::arrange()
{
    // A size message can arrive before onInit has made the tree.
    if (!handle() || !tree || !tree->handle())
        return;
    RECT client;
    GetClientRect(handle(), &client);
    RECT margin{4, 4, 4, 4};
    // Turns dialog units into pixels, so the margins follow the dialog's font.
    MapDialogRect(handle(), &margin);
    auto sizeOf = [this](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(handle(), id), &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    const SIZE ok = sizeOf(IDOK);
    // With a client height of 300, a vertical margin of 8 and a button height of 23, the buttons
    // start at 269 and the tree is 269 - 8 - 8 = 253 high.
    const int buttonTop = client.bottom - margin.bottom - ok.cy;
    // The tree fills what the buttons leave; print keeps to the bottom left, the default button to the right.
    SetWindowPos(tree->handle(), nullptr, margin.left, margin.top, client.right - margin.left - margin.right,
                 buttonTop - margin.top - margin.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(handle(), ItemPrint), nullptr, margin.left, buttonTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(handle(), IDOK), nullptr, client.right - margin.right - ok.cx, buttonTop, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CostBreakdownDialog::onPrint(WindowMessage&)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const TablePrintout printout = CostBreakdownPrintout(roots);
    // The wait cursor covers the building alone and is put back before the printout is shown.
    SetCursor(previous);
    ShowTablePrintout(this, printout);
    return 1;
}
