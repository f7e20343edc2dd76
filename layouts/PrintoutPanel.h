#pragma once
// The page panel that holds one printout: the producer adds text and print items, paginate cuts them into
// pages against the printer's page (header and footer rows repeated, over-long text split), and the panel
// shows one page at a time and prints any range of pages.

#include "foundation/String.h"
#include "layouts/PagePanel.h"
#include "layouts/PrintFont.h"
#include "layouts/PrintItem.h"

#include <cstdarg>
#include <memory>
#include <vector>

class Font;
class PageNavigator;
class StatusPopup;

// Posted to the panel's parent when a print run has ended (both parameters 0).
enum : unsigned { MsgPrintoutPrinted = 0x8060 };

class PrintoutPanel : public PagePanel {
public:
    // One page: the indexes of its first and last item, both inclusive.
    struct Page {
        int first;
        int last;
    };

    // The extended style gets a sunken edge. withNavigator opens the page navigator beside the panel.
    PrintoutPanel(Window* parent, LayoutRule* rule, unsigned style, PrinterDC* printer, bool withNavigator = false);
    ~PrintoutPanel() override;

    int paint(WindowMessage& m) override;
    void printingFinished() override;

    // Continues the last item when it is wrapped text, else starts one. Answers 1.
    int addText(const String& text);
    // Formats into 1,024 bytes at most (longer results are cut) and adds the text; answers the length
    // added, 0 for a null format. Outside texts go in as arguments, never as the format.
    int addTextF(const char* format, ...) STRING_PRINTF(2, 3);
    int addTextV(const char* format, va_list args);
    // The panel takes the item. Answers 1.
    int addItem(PrintItem* item);
    // Lays the items out and cuts them into pages; answers the number of pages. Problems (no printer, an
    // item dropped, a line cut) are told to the user when reportErrors is set.
    int paginate(StatusPopup* progress, bool reportErrors);
    // Pages and items go.
    void clear(bool redraw);
    // After the print font or the printer changed.
    void refreshFont();
    // The handler hears MsgPrintoutPrinted on the panel's parent.
    template <class T, class U> int onPrinted(T* target, int (U::*handler)(WindowMessage&))
    {
        return parent() ? parent()->addHandler(target, handler, MsgPrintoutPrinted, -1, 0, nullptr) : 0;
    }
    void closePreview();

    int pageCount() const { return static_cast<int>(pages.size()); }
    const Page& page(int index) const { return pages[static_cast<size_t>(index)]; }
    int itemCount() const { return static_cast<int>(items.size()); }
    PrintItem* item(int index) const { return items[static_cast<size_t>(index)].get(); }
    // The problem flags of the last pagination (PrintItemDropped, PrintLineCut).
    int lastProblems() const { return problems; }
    // Draws a page (1-based) on a context with the printer's measures; false for a page that is not
    // there.
    bool drawPage(int number, DrawContext* output);

    PageNavigator* pageNavigator() const { return navigator; }

    PrintFont printFont;

private:
    // Cuts one page from item start on; answers the index of its last item, or -1 when an item had to be
    // dropped instead.
    int cutPage(int start, const IntRect& page, PrintItem* header, PrintItem* footer);

    std::vector<std::unique_ptr<PrintItem>> items;
    std::vector<Page> pages;
    Font* font = nullptr; // owned
    PageNavigator* navigator = nullptr; // owned
    int problems = 0;
};
