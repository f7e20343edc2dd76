/*
 * Holds a list of print items, cuts it into pages for one printer and draws one page at a time.
 * Text and items are appended, paginate() lays them out and asks cutPage() where each page ends,
 * and paint() shows the current page through drawPage(). Pages are only index ranges into the item
 * list, and paginating changes that list: headers and footers are taken out and put back page by
 * page, long text is split, and an item that fits no page is dropped. Without a printer device
 * there are no pages.
 */
#include "layouts/PrintoutPanel.h"

#include "controls/ProgressBox.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "layouts/PageNavigator.h"
#include "layouts/PrintTable.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

enum : int { MsgNoPrinter = 1666, CaptionNoPrinter = 1667, MsgPrintoutProblems = 1668, CaptionPrintout = 290 };
constexpr int FormatBuffer = 1024;

void ShowError(Window* owner, int text, int caption)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, TheDictionary().text(text), TheDictionary().text(caption), MB_OK | MB_ICONERROR);
}

void SetProgress(StatusPopup* progress, size_t at, size_t of)
{
    if (progress)
        progress->setProgress(static_cast<double>(of), static_cast<double>(at));
}

} // namespace

PrintoutPanel::PrintoutPanel(Window* parent, LayoutRule* rule, unsigned style, PrinterDC* printerDc,
                             bool withNavigator)
    : PagePanel(parent, rule, style, WS_EX_CLIENTEDGE, printerDc)
{
    refreshFont();
    if (withNavigator) {
        navigator = new PageNavigator(this);
        navigator->run(0);
    }
}

PrintoutPanel::~PrintoutPanel()
{
    delete navigator;
    delete font;
}

// The font is made for the printer's device, so it stays null without one. paginate() makes it
// only when it is null; after a change of printer or of printFont this must be called to replace
// the old one.
void PrintoutPanel::refreshFont()
{
    delete font;
    font = nullptr;
    if (PrinterDC* printer = printerContext(); printer && printer->hasDevice())
        font = printFont.makeFont(printer, true);
}

int PrintoutPanel::addText(const String& text)
{
    // Consecutive texts grow one wrapped item; an item of another kind in between starts a new
    // one.
    if (!items.empty() && items.back()->kind == PrintItem::KindWrappedText)
        static_cast<WrappedTextItem*>(items.back().get())->addText(text.c_str());
    else
        items.push_back(std::make_unique<WrappedTextItem>(text.c_str()));
    return 1;
}

int PrintoutPanel::addTextF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int added = addTextV(format, args);
    va_end(args);
    return added;
}

int PrintoutPanel::addTextV(const char* format, va_list args)
{
    if (!format)
        return 0;
    char buffer[FormatBuffer];
    const int wanted = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (wanted < 0)
        return 0;
    addText(String(buffer));
    // The count is of the characters kept: a text of 3000 is cut to 1023 and answers 1023. An
    // empty result also answers 0, like a failure.
    return std::min(wanted, FormatBuffer - 1);
}

// Takes ownership of the item. Null is ignored but still answers 1.
int PrintoutPanel::addItem(PrintItem* item)
{
    if (item)
        items.emplace_back(item);
    return 1;
}

void PrintoutPanel::clear(bool redraw)
{
    // The pages hold indices into items, so the two must be emptied together.
    pages.clear();
    items.clear();
    if (redraw)
        invalidate(nullptr, true);
}

void PrintoutPanel::closePreview()
{
    // The owner is activated while this window is still visible; hiding an active window first
    // lets Windows pick the next one, which may belong to another program.
    if (Window* owner = parent(); owner && owner->handle())
        SetActiveWindow(owner->handle());
    show(SW_HIDE);
    if (handle())
        DestroyWindow(handle());
}

void PrintoutPanel::printingFinished()
{
    // Posted, not sent: the call returns without waiting for the owner to handle it.
    if (Window* owner = parent(); owner && owner->handle())
        PostMessageA(owner->handle(), MsgPrintoutPrinted, 0, 0);
}

int PrintoutPanel::paginate(StatusPopup* progress, bool reportErrors)
{
    pages.clear();
    problems = 0;
    PrinterDC* printer = printerContext();
    if (!printer || !printer->hasDevice()) {
        if (reportErrors)
            ShowError(this, MsgNoPrinter, CaptionNoPrinter);
        return 0;
    }
    if (!font)
        refreshFont();
    DrawContext* panelDc = drawContext();
    if (panelDc)
        panelDc->begin();
    {
        // The inner block ends this selection before panelDc->end(), while the panel's context is
        // still open.
        ScopedFont selected(printer, font, panelDc, true);
        ProgressBar* bar = progress ? progress->progressBar() : nullptr;
        if (bar) {
            // The outer stage has two halves, laying out and cutting pages. Each push needs its
            // pop below, also when a step is added between them.
            bar->pushStage(2);
            bar->pushStage(1);
        }
        IntRect page = printer->pageRect();
        for (size_t i = 0; i < items.size(); ++i) {
            SetProgress(progress, i, items.size());
            items[i]->layout(printer, &page, &problems);
        }
        if (bar) {
            bar->popStage();
            bar->step();
            bar->pushStage(1);
        }
        std::unique_ptr<PrintItem> header, footer;
        size_t start = 0;
        // start is the first item not yet on a page. Each pass either removes an item or moves
        // start past a finished page, so the loop ends.
        while (start < items.size()) {
            SetProgress(progress, start, items.size());
            const int kind = items[start]->kind;
            // Headers and footers are picked up only where a page would start. A later one
            // replaces the one held so far, and it applies from this page on.
            if (kind == PrintItem::KindHeader || kind == PrintItem::KindFooter) {
                (kind == PrintItem::KindHeader ? header : footer) = std::move(items[start]);
                items.erase(items.begin() + static_cast<long>(start));
                continue;
            }
            const int last = cutPage(static_cast<int>(start), page, header.get(), footer.get());
            // cutPage() has removed an item, so the same start is tried again with what follows.
            if (last < 0)
                continue;
            size_t end = static_cast<size_t>(last);
            const int number = pageCount() + 1;
            // The rows go into the list at the page's ends; a repeated one goes on as a copy.
            auto place = [&](std::unique_ptr<PrintItem>& row, size_t at) {
                auto* table = dynamic_cast<PrintTableRow*>(row.get());
                if (table)
                    table->setPageNumber(number);
                // The copy is made before the row moves into the list and gets its own number on
                // the next page. A row that is not repeated leaves null behind, so later pages
                // have none.
                std::unique_ptr<PrintItem> next(table && (table->rowFlags & RowRepeated) ? row->clone() : nullptr);
                items.insert(items.begin() + static_cast<long>(at), std::move(row));
                row = std::move(next);
            };
            // With start 4 and last item 9, the header goes in at 4 and pushes the content to
            // 5..10, the footer goes in at 11, the page is 4..11 and the next one starts at 12.
            if (header) {
                place(header, start);
                ++end;
            }
            if (footer) {
                ++end;
                place(footer, end);
            }
            pages.push_back(Page{static_cast<int>(start), static_cast<int>(end)});
            start = end + 1;
        }
        if (bar) {
            bar->popStage();
            bar->popStage();
        }
    }
    if (panelDc)
        panelDc->end();
    lastPage = pageCount();
    // Page 7 of a printout that now has 3 becomes 3; with no pages it stays at 1, which drawPage()
    // refuses.
    currentPage = std::max(1, std::min(currentPage, lastPage));
    if (problems && reportErrors)
        ShowError(this, MsgPrintoutProblems, CaptionPrintout);
    if (navigator)
        navigator->refresh();
    return pageCount();
}

// Answers the index of the last item of the page, inclusive, or -1 after removing an item that
// fits no page. It may also insert the remainder of a split text. Header and footer heights are
// taken off first, and either may be null.
int PrintoutPanel::cutPage(int start, const IntRect& pageRect, PrintItem* header, PrintItem* footer)
{
    PrinterDC* printer = printerContext();
    DrawContext* panelDc = drawContext();
    IntRect r = pageRect;
    if (header)
        r.bottom -= header->height(printer, panelDc);
    if (footer)
        r.bottom -= footer->height(printer, panelDc);
    int y = r.top;
    int forced = -1, preferred = -1, secondChoice = -1, lastFit = -1, last = start, lastHeight = 0;
    bool placedAny = false;
    const int count = itemCount();
    for (int j = start; j < count && y < r.bottom; ++j) {
        PrintItem* it = item(j);
        if (it->kind == PrintItem::KindPageBreak) {
            // A break before anything on the page would only make an empty page.
            if (!placedAny)
                continue;
            const int value = static_cast<PageBreakMark*>(it)->value;
            if (value == 0) {
                // The mark itself ends the page, so the next page starts with the item after it.
                forced = j;
                break;
            }
            if (value == 1)
                preferred = j;
            else if (value == 2)
                secondChoice = j;
            continue;
        }
        placedAny = true;
        last = j;
        lastHeight = it->height(printer, panelDc);
        y += lastHeight;
        // An item must end above the bottom edge; one that ends exactly on it counts as
        // overflowing.
        if (y < r.bottom)
            lastFit = j;
    }
    if (y < r.bottom)
        return forced >= 0 ? forced : count - 1;
    // Once the page overflows, the last mark of value 1 wins, even over a later mark of value 2 or
    // over more items that would fit.
    if (preferred >= 0)
        return preferred;
    if (secondChoice >= 0)
        return secondChoice;
    PrintItem* over = item(last);
    // For a page from 100 to 1000 and heights 400, 300 and 300, y ends at 1100, top is 800, and
    // 200 units are left for lines of the third item.
    const int top = y - lastHeight;
    int n = -1;
    if (over->kind == PrintItem::KindTextBlock)
        n = static_cast<PrintTextBlock*>(over)->linesThatFit(printer, r.bottom - top, r.bottom - r.top);
    else if (over->kind == PrintItem::KindWrappedText)
        n = static_cast<WrappedTextItem*>(over)->linesThatFit(printer, r.bottom - top, r.bottom - r.top);
    if (n > 0) {
        PrintItem* rest = over->kind == PrintItem::KindTextBlock
                              ? static_cast<PrintItem*>(new PrintTextBlock(static_cast<PrintTextBlock*>(over), n))
                              : new WrappedTextItem(static_cast<WrappedTextItem*>(over), n);
        // Placed right after the split item, so the next page begins with the remainder.
        items.insert(items.begin() + last + 1, std::unique_ptr<PrintItem>(rest));
        return last;
    }
    // Nothing to split: the page ends before the overflowing item, which is then measured again on
    // the next page.
    if (lastFit >= 0)
        return lastFit;
    // Taller than a page and not to be split: dropped, and told once at the end.
    items.erase(items.begin() + last);
    problems |= PrintItemDropped;
    return -1;
}

bool PrintoutPanel::drawPage(int number, DrawContext* output)
{
    PrinterDC* printer = printerContext();
    if (number < 1 || number > pageCount() || !printer || !output)
        return false;
    // Page numbers count from 1. The font is selected for both contexts because items are measured
    // with the printer and drawn on the output.
    ScopedFont selected(printer, font, output, true);
    const IntRect r = printer->pageRect();
    IntPoint p(r.left, r.top);
    const Page& shown = pages[static_cast<size_t>(number - 1)];
    // Both ends are inclusive, and they already cover the header and footer that paginate() put
    // into the list.
    for (int i = shown.first; i <= shown.last && i < itemCount(); ++i) {
        if (PrintItem* it = item(i)) {
            it->draw(printer, output, &p);
            p.y += it->height(printer, output);
        }
    }
    return true;
}

int PrintoutPanel::paint(WindowMessage&)
{
    if (pages.empty() || !drawContext())
        return 0;
    drawPage(currentPage, drawContext());
    return 1;
}
