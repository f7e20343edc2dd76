#pragma once
// The program's own owner-drawn multi-column list: record pickers, table lists, reports and comparisons.
// The rows, groups, selection and sort live in ReportListModel; this class is the window: a list box
// whose own procedure is set aside, so that every pixel and every key is the list's own. Columns are the
// items of an optional header.
//
// Notice to the parent: WM_COMMAND (id, 1) with the list's handle after each selection change.

#include "controls/Control.h"
#include "controls/ReportRows.h"
#include "foundation/IntGeometry.h"

#include <algorithm>

struct HDC__;
class HeaderControl;
class HoverTip;
class ImageList;
class Menu;
class OneShotTimer;
struct TipInfo;

// Row geometry in client pixels, as plain values: the tests and the painting share it.
struct ReportGeometry {
    int rowHeight = 0;     // text height + 4
    int headerHeight = 0;  // rowHeight + 2 with a header, else 0
    int clientWidth = 0;
    int clientHeight = 0;
    int contentWidth = 0;
    bool withHeader = false;
    int horizontal = 0;    // scroll position in pixels
    int vertical = 0;      // scroll position in visible rows

    int listTop() const { return headerHeight; }
    int listHeight() const { return std::max(0, clientHeight - headerHeight); }
    int pageRows() const { return rowHeight > 0 ? listHeight() / rowHeight : 0; }
    // The band of the row at a visible position (-1: hidden, an empty rectangle).
    IntRect rowRect(int visiblePosition) const;
    // The visible position under a client y, -1 above the list area; may lie past the last row.
    int visibleAtY(int y) const;
    // Vertical bar page; the range is 0 ... visible rows.
    int verticalPage() const { return std::max(1, rowHeight > 0 ? listHeight() / rowHeight + 1 : 1); }
    int horizontalPage() const { return std::max(1, clientWidth); }
};

// A cut-off cell shows its whole text in a tip: the text and a margin of "XX" do not fit the cell.
inline bool CellWantsTip(int cellWidth, int textWidthWithMargin)
{
    return cellWidth < textWidthWithMargin;
}

class ReportListView : public Control, public ReportListModel {
public:
    // Resources of the controls' script: the expand/collapse glyphs and the single-click hand.
    static constexpr int GroupGlyphBitmap = 1033;
    static constexpr int HandCursor = 1027;
    static constexpr unsigned HoverSelectDelay = 600;

    ReportListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, bool withHeader);
    // Dialog-item form: takes over the template's list box item, always with a header.
    ReportListView(Window* dialog, int itemId);
    ~ReportListView() override;

    using Control::onCommand;
    using Control::onNotify;
    using Control::setFont;

    // Window and control operations.
    void onDestroy() override;
    int onSize(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int onNotify(WindowMessage& m) override;
    int setFont(Font* font, bool redraw, bool owns) override;
    // Answers the hover tip's request (a TipInfo) for the cell under its point.
    void onDeferred(LPARAM lParam) override;
    int onContextMenu(WindowMessage& m) override;

    // List operations.
    virtual void onItemActivate() {}
    virtual void onDeleteKey() {}
    // Fills the context menu; true shows it.
    virtual bool fillContextMenu(Menu& /*menu*/) { return false; }

    // --- view operations of the model
    void repaintRow(int index) override;
    void repaintCells(int index, int first, int last) override;
    void repaintAll() override;
    void rowsChanged() override;
    void scrollIntoView(int index) override;
    void sendSelectionNotice() override;
    bool hasHeader() const override { return header != nullptr; }
    int columnCount() override;
    String columnTitle(int index) override;
    int columnWidth(int index) override;
    void storeColumnWidth(int index, int width) override;
    int textWidth(const char* text) override;
    int widthLimit() override;
    int rowImageWidth() override;

    // --- columns
    int insertColumn(int at, const char* title, int width, int alignment);
    int deleteColumn(int index);
    int columnAlignment(int index);
    int setColumnWidth(int index, int width);
    bool setAutoFitColumns(bool on);
    // Rows and groups; withColumns also the header items, withImages empties the row images.
    void clear(bool withColumns, bool withImages = false);
    HeaderControl* headerControl() const { return header; }

    // --- geometry and scrolling
    ReportGeometry geometry();
    int rowAtPoint(const IntPoint& p);
    IntRect rowRect(int index);
    bool ensureVisible(int index);
    void updateScrollBars();
    int horizontalPosition();
    int verticalPosition();
    bool setTakesFocus(bool on);
    bool takesFocus() const { return takesFocusValue; }

    // Filling many rows: while held (calls nest), no row repaints and no scroll bar updates; the last
    // release updates the bars and repaints the whole list once.
    void holdRedraws(bool on);

    // Clicking a row as the mouse does it.
    void clickRow(int index, bool shift, bool ctrl);

    // --- images: drawn at the left of column 0 and of group rows. owned: destroyed when replaced or with
    // the list. Answers the old list, null when it was destroyed.
    ImageList* setImageList(ImageList* list, bool owned);
    ImageList* imageList() const { return rowImages; }
    ImageList* groupGlyphList() const { return groupGlyphs; }

    // --- hover (single-click mode): the row under the mouse, underlined, selected after a rest
    int hoverRow() const { return hoverRowValue; }
    bool hoverCursorShown() const { return hoverCursorOn; }
    void endHover();
    HoverTip* hoverTip() const { return tip; }

private:
    void setUp(bool withHeader);
    // A text's size in the list's font.
    IntPoint textExtent(const char* text);
    int textHeight();
    void positionHeader();
    void setScrollRange(int bar, int end, int page);
    void redrawBars();
    void scrollTo(int bar, int position);
    int onKey(WindowMessage& m);
    int onMouse(WindowMessage& m);
    // g and the text inset are the paint's, taken once for all its rows.
    void paintRow(HDC__* dc, int index, const IntRect& band, bool focused, const ReportGeometry& g, int inset);
    void drawImage(ImageList* list, int image, const IntRect& area);
    void onHoverMove(const IntPoint& p);
    static int onHoverSelectTimer(void* self);
    void setHoverRow(int index);
    Font* hoverFont();
    // The cell under a client point as the tip sees it: its rectangle, text and alignment; false off any.
    bool tipCell(const IntPoint& p, IntRect& cell, String& text, int& align, int& index);
    void onGlyphsChanged(bool on) override;

    HeaderControl* header = nullptr; // a child: deleted with the children
    bool takesFocusValue = true;
    bool autoFit = false;
    int heldRedraws = 0;
    bool suppressHeaderTracking = false;
    int textHeightValue = 0;
    ImageList* rowImages = nullptr;   // owned when ownsRowImages
    ImageList* groupGlyphs = nullptr; // owned, present while collapsible groups are on
    bool ownsRowImages = false;
    bool hoverCursorOn = false;
    int hoverRowValue = -1;
    IntPoint lastMouse{-1, -1};
    OneShotTimer* hoverSelectTimer = nullptr; // owned
    HoverTip* tip = nullptr;                  // a child window
    Font* underlinedFont = nullptr;           // owned; the hover row's copy of the font
};
