/*
 * Collects a printout from text, focused controls and value tables, shows it page by page and
 * prints it. begin sets the title, header and footer, the add and print methods append to the
 * panel, and run cuts the pages and shows the window. Buttons and keys both end in onToolCommand,
 * and updateControls brings the buttons and the page text back in step. The printing flag lasts
 * from print to the panel's onPrinted notification, and the close command is ignored during it.
 * Destroying the window puts a displaced owner back and then deletes the object, so it belongs on
 * the heap.
 */
#include "layouts/TablePrintList.h"

#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/ReportListView.h"
#include "controls/StatusBar.h"
#include "controls/TextOutputWindow.h"
#include "controls/ToolBar.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/TablePrintBlocks.h"
#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/ProgramPaths.h"
#include "framework/Dispatch.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "layouts/PrintFont.h"
#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrintoutPanel.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>

namespace {

// The Msg numbers are looked up through DictionaryText, so a caption is changed in the dictionary
// and not here.
enum : int {
    MsgPrintPreview = 513, MsgPage = 665, MsgPrint = 154, MsgNextPage = 3308, MsgPreviousPage = 3309, MsgClose = 3310,
    MsgUntitled = 3066
};
enum : int { PrintListIcon = 1020, ToolBarId = 1035, StatusBarId = 1040, PanelId = 1041 };
// Images of the shared tool bar strip.
enum : int { ImagePrint = 4, ImagePrevious = 18, ImageNext = 20, ImageClose = 10 };
constexpr const char* PageFormat = "Page %i";
// The print font of a printed focused control: narrow, so that wide lists keep their columns.
constexpr double FocusedPitch = 0.6;

// The set-up's print font face, Courier New without a database.
String PrintFace()
{
    // An empty face in the set-up falls back to the default in the same way, so callers get a
    // usable name.
    String face = GetDatabase().setup().printFont;
    return face.isEmpty() ? String(PrintFont::DefaultFace) : face;
}

PrintTextCell* Cell(double x1, double y1, double x2, double y2, const char* text, int hAlign, double height,
                    const String& face)
{
    // The style and the extent are locals passed by address; the caller takes over the new cell
    // and hands it to a row.
    TextStyle style;
    style.hAlign = hAlign;
    style.size.y = height;
    style.face = face;
    const Extent r = Extent::fromBounds(x1, y1, x2, y2);
    return new PrintTextCell(&r, &style, text, 0);
}

// One block over the given column shares (indent in character widths at both sides of each column).
PrintTextBlock* MakeBlock(const std::vector<double>& widths, const std::vector<int>& alignments, const PrintFont* style,
                          int indent)
{
    auto* block = new PrintTextBlock(0);
    block->setStyle(style);
    // The widths decide how many columns there are, and a column without an alignment entry gets
    // -1: with three widths and one alignment, the second and third column get -1.
    for (size_t i = 0; i < widths.size(); ++i)
        block->addLine(new PrintTextLine(widths[i], i < alignments.size() ? alignments[i] : -1, indent, 0));
    return block;
}

} // namespace

TablePrintList::TablePrintList(Window* ownerWindow, PrinterDC* given)
    : FrameWindow(ownerWindow, nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, DictionaryText(MsgPrintPreview), false),
      owner(ownerWindow)
{
    // printerDc is set on both paths, so the rest of the class need not know who owns the
    // definition; ownedPrinter stays empty for a caller's one.
    if (given) {
        printerDc = given;
    } else {
        String path;
        ProgramPaths::pathString(path, PathMain, DefaultPrinterFile);
        ownedPrinter = std::make_unique<PrinterDC>(path.c_str());
        printerDc = ownedPrinter.get();
    }
    // The frame window has to exist before the tool bar, status bar and panel are made as its
    // children.
    create();
    setIcon(new Icon(ResourceRef(PrintListIcon)));

    tools = new ToolBar(this, new DockLayoutRule(DockTop, 0), WS_CHILD | WS_VISIBLE, ToolBarId);
    tools->useSharedImages();
    tools->addButton(CmdPrintListPrint, ImagePrint, DictionaryText(MsgPrint));
    tools->addSeparator();
    tools->addButton(CmdPrintListPrevious, ImagePrevious, DictionaryText(MsgPreviousPage));
    tools->addButton(CmdPrintListNext, ImageNext, DictionaryText(MsgNextPage));
    tools->addSeparator();
    tools->addButton(CmdPrintListClose, ImageClose, DictionaryText(MsgClose));
    tools->layout();
    status = new StatusBar(this, DictionaryText(MsgPrintPreview), 0, StatusBarId);
    if (!status->handle())
        status->create();
    status->addTextPane(120, "", 0);
    panel = new PrintoutPanel(this, new FillLayoutRule(), WS_CHILD | WS_VISIBLE, printerDc);
    panel->printFont.face = PrintFace();
    panel->refreshFont();
    // Each command that onToolCommand handles must be listed here too, or its button does nothing.
    for (int command : {CmdPrintListPrint, CmdPrintListNext, CmdPrintListPrevious, CmdPrintListClose})
        onCommand(this, &TablePrintList::onToolCommand, command);
    // Key messages go to the window with the focus, which may be the panel or the frame itself, so
    // both get the same handler.
    panel->addHandler(this, &TablePrintList::onPanelKey, WM_KEYDOWN);
    addHandler(this, &TablePrintList::onPanelKey, WM_KEYDOWN);
    panel->onPrinted(this, &TablePrintList::onPrinted);
    layoutRule()->rearrange();
    // This reads the panel and writes to the tool bar and the status bar, so it can run only once
    // all three exist.
    updateControls();
}

TablePrintList::~TablePrintList() = default;

void TablePrintList::onDestroy()
{
    // The flag is set by placeOverOwner alone. The owner was hidden and moved off the screen
    // there, so without this step it would stay out of the user's reach.
    if (placedOverOwner && owner && owner->handle()) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        // The current placement is read first so that the fields not replaced below keep valid
        // values; the rectangle and the show state then come from what placeOverOwner saved.
        GetWindowPlacement(owner->handle(), &placement);
        placement.rcNormalPosition = RECT{savedRect.left, savedRect.top, savedRect.right, savedRect.bottom};
        placement.showCmd = static_cast<UINT>(savedShow);
        SetWindowPlacement(owner->handle(), &placement);
        SetFocus(owner->handle());
        placedOverOwner = false;
    }
    FrameWindow::onDestroy();
    // Closed by the user: the window goes with its printer definition.
    deleteLater();
}

int TablePrintList::onSize(WindowMessage& m)
{
    const int r = FrameWindow::onSize(m);
    // Windows can send a size message while the frame is still being created, before the
    // constructor has made the status bar.
    if (status)
        status->layoutPanes();
    return r;
}

// ---- building the printout

void TablePrintList::begin(const char* title)
{
    setText(title);
    const String face = PrintFace();
    // One reading of the clock serves both cells, so the time and the date belong together even
    // around midnight.
    const DateTime now(true);
    auto* header = new PrintTableRow(PrintItem::KindHeader, 0, RowRepeated, PageFormat);
    // The cells divide a field of 100 by 100: the title takes 0 to 80 across at double text
    // height, and the time and the date share 80 to 100, split at 50.
    header->addCell(Cell(0, 0, 80, 100, title, 0, 2.0, face));
    header->addCell(Cell(80, 0, 100, 50, now.timeText().c_str(), -1, 1.0, face));
    header->addCell(Cell(80, 50, 100, 100, now.dateText().c_str(), -1, 1.0, face));
    auto* footer = new PrintTableRow(PrintItem::KindFooter, 0, RowRepeated | RowNumberRight, PageFormat);
    if (PrintTextCell* number = footer->cellById(PageNumberCellId)) {
        number->style.hAlign = 1;
        number->style.italic = 1;
    }
    // The face is set on the whole row after its cells are in place; the footer's number cell is
    // not built by Cell and gets its face this way.
    header->setFace(face.c_str());
    footer->setFace(face.c_str());
    panel->addItem(header);
    panel->addItem(footer);
}

int TablePrintList::printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int added = panel->addTextV(format, args);
    va_end(args);
    return added;
}

void TablePrintList::addText(const String& text)
{
    panel->addText(text);
}

void TablePrintList::addItem(PrintItem* item)
{
    panel->addItem(item);
}

bool TablePrintList::printFocused()
{
    // The focus decides what is printed, so this must be called before run, which moves the focus
    // to the panel. It calls begin itself on every path; a caller that has already done so would
    // get a second header and footer.
    Window* focused = WindowFromHandle(GetFocus());
    if (!focused || focused->kind() == KindFrame) {
        begin(DictionaryText(MsgUntitled));
        return false;
    }
    String title;
    focused->text(title);
    begin(title.isEmpty() ? DictionaryText(MsgUntitled) : title.c_str());
    PrintFont narrow;
    narrow.face = PrintFace();
    narrow.pitch = FocusedPitch;
    const String& kind = focused->windowClassName();
    // Both the C++ type and the window class must match; a list view with another class name falls
    // through to the tests below.
    if (auto* view = dynamic_cast<ListView*>(focused); view && kind.equalsNoCase("SysListView32")) {
        // Icons and lists show each row by its label alone: one line a row.
        if (view->viewKind() != ListViewReport) {
            for (int row = 0; row < view->itemCount(); ++row)
                printf("\n%s", view->cellText(row, 0).c_str());
            return true;
        }
        // Zero for both counts asks for no repeated columns and sets no column count of its own
        // for a block.
        printListView(view, &narrow, 0, 0);
        return true;
    }
    if (auto* report = dynamic_cast<ReportListView*>(focused)) {
        printReportList(report, &narrow);
        return true;
    }
    if (auto* list = dynamic_cast<ListBox*>(focused); list && kind.equalsNoCase("LISTBOX"))
        return printListBox(list);
    if (auto* lines = dynamic_cast<TextOutputWindow*>(focused)) {
        for (int i = 0; i < lines->lineCount(); ++i)
            printf("\n%s", lines->line(i).c_str());
        return true;
    }
    return false;
}

void TablePrintList::printListView(ListView* view, const PrintFont* style, int frozenColumns, int columnsPerBlock)
{
    if (!view)
        return;
    std::vector<int> widths;
    for (int c = 0; c < view->columnCount(); ++c)
        widths.push_back(view->columnWidth(c));
    // Each block becomes a print item of its own holding all the rows, so a wide list prints as
    // several tables one after another.
    for (const std::vector<int>& columns : ListColumnBlocks(widths, frozenColumns, columnsPerBlock)) {
        double total = 0;
        for (int c : columns)
            total += widths[static_cast<size_t>(c)];
        std::vector<double> shares;
        std::vector<int> alignments;
        for (int c : columns) {
            // Shares are percentages of this block's own columns, not of the whole list, so each
            // block fills the full width: screen widths of 50 and 150 become 25 and 75.
            shares.push_back(widths[static_cast<size_t>(c)] * 100.0 / total);
            alignments.push_back(view->columnAlignment(c));
        }
        PrintTextBlock* block = MakeBlock(shares, alignments, style, 1);
        // j is the position within the block and columns[j] the column in the view; the two differ
        // as soon as a column is left out or a later block begins.
        for (size_t j = 0; j < columns.size(); ++j)
            block->setLineText(static_cast<int>(j), true, EntryBottomBorder, view->columnText(columns[j]).c_str());
        for (int row = 0; row < view->itemCount(); ++row)
            for (size_t j = 0; j < columns.size(); ++j)
                block->setLineText(static_cast<int>(j), false, 0, view->cellText(row, columns[j]).c_str());
        panel->addItem(block);
    }
}

void TablePrintList::printReportList(ReportListView* view, const PrintFont* style)
{
    if (!view)
        return;
    const int columns = view->columnCount();
    double total = 0;
    for (int c = 0; c < columns; ++c)
        total += view->columnWidth(c);
    // Without any width there is nothing to divide by, and the shares below could not be formed.
    if (total <= 0)
        return;
    std::vector<double> shares;
    std::vector<int> alignments;
    for (int c = 0; c < columns; ++c) {
        shares.push_back(view->columnWidth(c) * 100.0 / total);
        alignments.push_back(view->columnAlignment(c));
    }
    auto startBlock = [&] {
        PrintTextBlock* block = MakeBlock(shares, alignments, style, 1);
        for (int c = 0; c < columns; ++c)
            block->setLineText(c, true, EntryBottomBorder, view->columnTitle(c).c_str());
        return block;
    };
    // A caption row closes the block; the next data row opens another under the same headings. A block
    // without data rows (before the first caption) is left out rather than printed as bare headings.
    std::unique_ptr<PrintTextBlock> block(startBlock());
    bool withRows = false;
    auto closeBlock = [&] {
        if (block && withRows)
            panel->addItem(block.release());
        block.reset();
        withRows = false;
    };
    for (int r = 0; r < view->rowCount(); ++r) {
        ReportRow* row = view->row(r);
        if (!row)
            continue;
        // Two captions in a row print as two lines with no table between them, since the first has
        // already emptied the block.
        if (row->isGroup()) {
            closeBlock();
            printf("\n%s", row->cellText(0).c_str());
            continue;
        }
        if (!block)
            block.reset(startBlock());
        for (int c = 0; c < columns; ++c)
            block->setLineText(c, false, 0, row->cellText(c).c_str());
        withRows = true;
    }
    // The last block has no caption after it to close it, so it is added here.
    closeBlock();
}

bool TablePrintList::printListBox(ListBox* list)
{
    // An empty list adds nothing and answers false, which printFocused passes on to its caller.
    if (!list || list->count() <= 0)
        return false;
    for (int i = 0; i < list->count(); ++i)
        printf("%s\n", list->itemText(i).c_str());
    printf("\n");
    return true;
}

void TablePrintList::printValueTable(const ValueTable& table, int layer, const PrintFont* style, int headingFlags)
{
    for (const PrintColumnBlock& cut : ValueTableBlocks(table, layer)) {
        // Sixteen columns to a page leave no room for an indent beside the numbers.
        PrintTextBlock* block = MakeBlock(cut.widthPercent, std::vector<int>(cut.widthPercent.size(), 1), style, 0);
        for (size_t r = 0; r < cut.rows.size(); ++r)
            for (size_t c = 0; c < cut.rows[r].size(); ++c) {
                // The top line and the left side are the keys.
                const bool heading = r == 0;
                const int flags = heading || c == 0 ? headingFlags : 0;
                block->setLineText(static_cast<int>(c), heading, flags, cut.rows[r][c].c_str());
            }
        panel->addItem(block);
    }
}

// ---- showing and printing

void TablePrintList::run(bool closeWhenDone, bool overOwner)
{
    closeWhenPrinted = closeWhenDone;
    beginWait();
    // Pagination comes before updateControls, which needs the page count to enable the next and
    // print buttons.
    panel->paginate(nullptr, true);
    endWait();
    panel->currentPage = 1;
    updateControls();
    // A maximised owner is covered by showing this window maximised as well, so it need not be
    // hidden and moved.
    const bool ownerMaximised = owner && owner->handle() && IsZoomed(owner->handle());
    if (overOwner && owner && owner->handle() && !ownerMaximised)
        placeOverOwner();
    else
        show(SW_SHOWMAXIMIZED);
    panel->fitPage();
    // With the focus on the panel, Page Up, Page Down and Escape work at once.
    panel->setFocus();
}

void TablePrintList::placeOverOwner()
{
    if (!owner || !owner->handle() || !handle())
        return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // The owner's placement has to be saved before it is hidden and moved below, because onDestroy
    // restores it from savedRect and savedShow.
    GetWindowPlacement(owner->handle(), &placement);
    const RECT& r = placement.rcNormalPosition;
    savedRect = IntRect(r.left, r.top, r.right, r.bottom);
    savedShow = IsIconic(owner->handle()) ? SW_SHOWMINIMIZED : IsZoomed(owner->handle()) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // This window copies the placement, so it opens with the owner's normal rectangle and show
    // state.
    WINDOWPLACEMENT mine = placement;
    mine.showCmd = static_cast<UINT>(savedShow);
    SetWindowPlacement(handle(), &mine);
    placedOverOwner = true;
    SetFocus(handle());
    ShowWindow(owner->handle(), SW_HIDE);
    // SWP_NOSIZE keeps the owner's size, so the two zeros are ignored; just the position changes.
    SetWindowPos(owner->handle(), nullptr, -32000, -32000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TablePrintList::showPage(int page)
{
    // The upper limit is kept at 1 or more because std::clamp needs it not to lie below the lower
    // one. With lastPage 0, a request for page 3 shows page 1; with lastPage 5, page 9 becomes 5.
    const int last = std::max(1, panel->lastPage);
    panel->currentPage = std::clamp(page, 1, last);
    panel->invalidate(nullptr, true);
    updateControls();
}

void TablePrintList::print()
{
    if (printing)
        return;
    // Set before the panel starts, so that a second call returns at once and the buttons are
    // already disabled; onPrinted clears it again.
    printing = true;
    updateControls();
    String name;
    text(name);
    panel->print(name.c_str());
}

int TablePrintList::onPrinted(WindowMessage&)
{
    printing = false;
    updateControls();
    // The close is posted rather than done here, so the panel's notification can return before its
    // parent window goes.
    if (closeWhenPrinted)
        postClose();
    return 1;
}

void TablePrintList::updateControls()
{
    const int page = panel->currentPage;
    const int pages = panel->pageCount();
    // On page 1 of 3, next is enabled and previous is not. An empty printout has 0 pages and
    // leaves next, previous and print disabled.
    tools->enableButton(CmdPrintListNext, !printing && page < pages);
    tools->enableButton(CmdPrintListPrevious, !printing && page > 1);
    tools->enableButton(CmdPrintListPrint, !printing && pages > 0);
    tools->enableButton(CmdPrintListClose, !printing);
    String pane;
    pane.format("%s %i", DictionaryText(MsgPage), page);
    status->setPaneText(pane.c_str(), 1);
}

int TablePrintList::onToolCommand(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case CmdPrintListPrint:
        print();
        break;
    case CmdPrintListNext:
        // The limits are tested again here because onPanelKey arrives without passing the buttons,
        // so their disabled state does not hold it back.
        if (panel->currentPage < panel->pageCount())
            showPage(panel->currentPage + 1);
        break;
    case CmdPrintListPrevious:
        if (panel->currentPage > 1)
            showPage(panel->currentPage - 1);
        break;
    case CmdPrintListClose:
        if (!printing)
            postClose();
        break;
    default:
        // Zero reports the command as not handled; the handled ones answer 1, even when a limit
        // kept them from doing anything.
        return 0;
    }
    return 1;
}

int TablePrintList::onPanelKey(WindowMessage& m)
{
    int command = 0;
    switch (m.wParam) {
    case VK_PRIOR: command = CmdPrintListPrevious; break;
    case VK_NEXT: command = CmdPrintListNext; break;
    case VK_ESCAPE: command = CmdPrintListClose; break;
    default: return 0;
    }
    // The key is turned into the command message a button would send, with the command in the low
    // word of wParam where onToolCommand reads it. Page Down thus arrives as CmdPrintListNext.
    WindowMessage record(handle(), 0, static_cast<WPARAM>(command), WM_COMMAND);
    return onToolCommand(record);
}
