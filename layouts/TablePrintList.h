#pragma once
// The one print window of the data-table editors: a preview frame that collects a printout (free text,
// print items, the focused list control as it stands on the screen, a value table layer), cuts it into
// pages under a repeated header (title, time, date) and footer (page number), shows the pages and prints
// them. It lives with the printing layer, above the database, so that it can use the printout classes
// directly; the block cutting it shares with the database stays there (database/TablePrintBlocks.h).

#include "foundation/String.h"
#include "framework/FrameWindow.h"

#include <memory>

class ListBox;
class ListView;
class PrintFont;
class PrintItem;
class PrintoutPanel;
class PrinterDC;
class ReportListView;
class StatusBar;
class ToolBar;
class ValueTable;

// Commands of the window's tool bar.
enum : int { CmdPrintListPrint = 1036, CmdPrintListNext = 1037, CmdPrintListPrevious = 1038, CmdPrintListClose = 1039 };

class TablePrintList : public FrameWindow {
public:
    static constexpr const char* DefaultPrinterFile = "MISPRINT.PRD";

    // Without a printer definition one is loaded from MISPRINT.PRD in the program folder and deleted with
    // the window; a given one stays the caller's.
    TablePrintList(Window* owner, PrinterDC* printer);
    ~TablePrintList() override;

    void onDestroy() override;
    int onSize(WindowMessage& m) override;

    // The window text and the page header and footer.
    void begin(const char* title);
    // Formats into 1,024 bytes at most and appends the text; answers the length added, 0 for a null
    // format. Outside texts (cell texts, names) go in as arguments, never as the format.
    int printf(const char* format, ...) STRING_PRINTF(2, 3);
    void addText(const String& text);
    // The printout takes the item.
    void addItem(PrintItem* item);
    // The focused control as it stands (a list view in icons or a list by its rows' labels); false (only the
    // header added) for a control of no known kind.
    bool printFocused();
    // Columns of width 0 are left out; each block repeats the first frozen columns.
    void printListView(ListView* view, const PrintFont* style, int frozenColumns, int columnsPerBlock);
    // Caption rows print as a line of text and close the block; the next data row starts another.
    void printReportList(ReportListView* view, const PrintFont* style);
    bool printListBox(ListBox* list);
    // The layer as the value grid shows it, in blocks of 15 rows; headings carry headingFlags (entry
    // borders and rules). Sixteen printed columns to a page ask for a narrow style (pitch 0.6): in the
    // normal 12-point font a number wider than its column prints as "...".
    void printValueTable(const ValueTable& table, int layer, const PrintFont* style, int headingFlags);
    // Paginates and shows the window maximised, or where the owner was when asked and the owner is not
    // maximised.
    void run(bool closeWhenPrinted, bool placeOverOwner);
    void placeOverOwner();

    void showPage(int page);
    // Prints the printout (the window text as the document name).
    void print();

    PrintoutPanel* printout() const { return panel; }
    PrinterDC* printer() const { return printerDc; }
    bool ownsPrinter() const { return ownedPrinter != nullptr; }
    bool isPrinting() const { return printing; }
    StatusBar* statusBar() const { return status; }
    ToolBar* toolBar() const { return tools; }

private:
    int onToolCommand(WindowMessage& m);
    int onPanelKey(WindowMessage& m);
    int onPrinted(WindowMessage& m);
    void updateControls();

    std::unique_ptr<PrinterDC> ownedPrinter;
    PrinterDC* printerDc = nullptr;   // ownedPrinter or the caller's
    PrintoutPanel* panel = nullptr;   // child
    ToolBar* tools = nullptr;         // child
    StatusBar* status = nullptr;      // child
    Window* owner = nullptr;          // not owned
    bool printing = false;
    bool closeWhenPrinted = false;
    bool placedOverOwner = false;
    IntRect savedRect;
    int savedShow = 0;
};
