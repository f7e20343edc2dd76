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
class Menu;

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

class ReportListView : public Control, public ReportListModel {
public:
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

    // --- columns
    int insertColumn(int at, const char* title, int width, int alignment);
    int deleteColumn(int index);
    int columnAlignment(int index);
    int setColumnWidth(int index, int width);
    bool setAutoFitColumns(bool on);
    // Rows and groups; withColumns also the header items.
    void clear(bool withColumns);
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

    // Clicking a row as the mouse does it.
    void clickRow(int index, bool shift, bool ctrl);

private:
    void setUp(bool withHeader);
    void putBackProcedure();
    int textHeight();
    void positionHeader();
    void scrollTo(int bar, int position);
    int onKey(WindowMessage& m);
    int onMouse(WindowMessage& m);
    void paintRow(HDC__* dc, int index, const IntRect& band, bool focused);

    HeaderControl* header = nullptr; // a child: deleted with the children
    intptr_t setAsideProcedure = 0;  // the list box's own, put back on destroy
    bool takesFocusValue = true;
    bool autoFit = false;
    bool suppressHeaderTracking = false;
    int textHeightValue = 0;
};
