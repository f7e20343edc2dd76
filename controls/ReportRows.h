#pragma once
// The rows, groups, selection and sort of the owner-drawn report list, apart from its window: the list
// window (ReportListView) derives from ReportListModel and fills the few view operations (repaints,
// scroll bars, the parent's notice, columns and text widths), so the tests drive the same code without a
// window.
//
// Display indexes count rows as shown, group rows included; allRows keeps every non-group row in
// insertion order and groups every group row.

#include "foundation/Colour.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstring>
#include <utility>

class ReportListModel;
class Timer;

class ReportRow {
public:
    ReportRow(ReportListModel* owner, const char* text, int image, void* data);
    virtual ~ReportRow();
    ReportRow(const ReportRow&) = delete;
    ReportRow& operator=(const ReportRow&) = delete;

    virtual bool isGroup() const { return false; }
    // Column 0 gives text, the others nothing.
    virtual String cellText(int column) const;
    // Stores column 0 and repaints the cell; 1.
    virtual int setCellText(int column, const char* value);

    // Answers the previous index.
    int setImage(int index);
    bool belongsTo(const ReportListModel* list) const { return owner == list; }

    ReportListModel* owner; // not owned
    int image;              // into the list's row images, -1 none
    int groupKey = -1;      // -1 no group
    void* data;             // the program object the row stands for; not owned
    String text;            // the first-column text
    long textColour = -1;   // a colour reference (red in the low byte), -1 the system default
    bool visible = true;    // false while the row's group is collapsed

private:
    friend class ReportListModel;
    bool selected = false;  // mirrors the list's selection, so membership needs no search
    unsigned serial = 0;    // insertion order: equal sort keys keep it
};

class ReportTextRow : public ReportRow {
public:
    ReportTextRow(ReportListModel* owner, const char* text, int image, void* data);
    ~ReportTextRow() override;

    String cellText(int column) const override;
    // Grows the cells to the column; column 0 keeps text and cell 0 equal.
    int setCellText(int column, const char* value) override;

private:
    DynPtrArray<String> cells{true, 32}; // owned
};

class ReportGroupRow : public ReportRow {
public:
    ReportGroupRow(ReportListModel* owner, int key, const char* text, int image, void* data, bool expanded);

    bool isGroup() const override { return true; }

    bool hasMembers = false;
    bool expanded;
};

class ReportListModel {
public:
    ReportListModel();
    virtual ~ReportListModel();
    ReportListModel(const ReportListModel&) = delete;
    ReportListModel& operator=(const ReportListModel&) = delete;

    // --- view operations; the defaults fit a list without a window and without a header.
    virtual void repaintRow(int /*index*/) {}
    // Columns first ... last of a row (-1: every row); last past the columns reaches the right edge.
    virtual void repaintCells(int /*index*/, int /*first*/, int /*last*/) {}
    virtual void repaintAll() {}
    // Rows or widths changed: the scroll bars follow.
    virtual void rowsChanged() {}
    virtual void scrollIntoView(int /*index*/) {}
    // The parent's selection notice.
    virtual void sendSelectionNotice() {}
    virtual bool hasHeader() const { return false; }
    virtual int columnCount() { return 1; }
    virtual String columnTitle(int /*index*/) { return String(); }
    virtual int columnWidth(int /*index*/) { return 0; }
    // Sets a header width as the list's own change (no tracking notice back).
    virtual void storeColumnWidth(int /*index*/, int /*width*/) {}
    // Width of a text in the list's font.
    virtual int textWidth(const char* text) { return text ? int(std::strlen(text)) : 0; }
    virtual int rowImageWidth() { return 0; }
    // The widest a column may become (the work area).
    virtual int widthLimit() { return 32767; }

    // Three-way comparison of two non-group rows for the sort; the default compares the first-column
    // texts naturally, ignoring case, whatever the column.
    virtual int compareRows(const ReportRow& a, const ReportRow& b, int column);

    // --- rows
    int addGroup(ReportGroupRow* group);
    int addRow(ReportRow* row, int key);
    int insertRow(ReportRow* row, int at);
    int removeRowAt(int index);
    int deleteRow(int index);
    int moveRowToGroup(ReportRow* row, int key);
    ReportGroupRow* findGroup(int key);
    bool hasGroup(int key) { return findGroup(key) != nullptr; }
    bool hasGroups() const { return groups.count() > 0; }
    void removeEmptyGroups();
    int findRow(const void* data);
    ReportRow* row(int index);
    // Display index of a row object, -1 when not shown.
    int findRowObject(const ReportRow* r) const;
    int rowCount() const { return rows.count(); }
    // Rows and groups; the view's clear also drops columns and images.
    void clearRows();
    // Formats into a bounded buffer: names go in as arguments, never as the format. 0 without the row.
    int setCellTextF(int index, int column, const char* format, ...) STRING_PRINTF(4, 5);
    int allRowIndex(int index);
    int displayIndexOfAllRow(int i);
    // The i-th non-group row in insertion order, shown or not; null past the end.
    ReportRow* allRow(int i) const { return i >= 0 && i < allRows.count() ? allRows.at(i) : nullptr; }
    int groupIndex(int index);
    int groupInsertPosition(int key);

    // --- columns
    int autoSizeColumns(int first, int last);
    int contentWidth() const { return contentWidthValue; }
    // Recomputes it from the columns, or from the widest first-column text without a header.
    void recomputeContentWidth();

    // --- selection
    int selectedCount() const { return selection.count(); }
    ReportRow* selectedRow(int k);
    int selectedIndex(int k);
    bool isSelected(int index);
    int currentRow() const { return current; }
    int setCurrent(int index, bool notify);
    int selectRange(int a, int b, bool notify);
    int toggleRange(int a, int b, bool notify);
    void selectGroupRows(int key);
    void toggleGroupRows(int key);
    void moveNext() { moveBy(1); }
    void movePrevious() { moveBy(-1); }
    void moveBy(int delta);
    bool setDropDownTracking(bool on, int row);
    bool dropDownTracking() const { return tracking; }
    int trackedRow() const { return tracked; }
    void setTrackedRow(int index);
    bool setMultipleSelection(bool on);
    bool multipleSelection() const { return multiSelect; }

    // --- visible rows
    int visibleCount() const;
    // Index among the visible rows, -1 for a hidden or missing row.
    int visiblePosition(int index) const;
    // The display index at a visible position, -1 past the end.
    int rowAtVisible(int position) const;

    // --- sorting, search and groups
    int sortBy(int column, bool descending, bool remember);
    void resort();
    // A header item's click: descending only right after an ascending sort by that column.
    void sortByHeaderClick(int column);
    int sortState() const { return sortStateValue; }
    int typeAhead(char c);
    const String& typeAheadText() const { return typeAheadBuffer; }
    Timer* typeAheadClock() const { return typeAheadTimer; }
    bool setCollapsibleGroups(bool on);
    bool collapsibleGroups() const { return collapsible; }
    void expandGroup(int key);
    void collapseGroup(int key);
    void toggleGroupAt(int index);
    void expandAll();
    void collapseAll();
    bool grouping = true;

protected:
    void setContentWidth(int width);
    // The selection changes through these two only, so that the rows' marks stay true.
    void addToSelection(int index);
    void dropFromSelection(int k);
    // Selects (toggle: flips) every member row of a group and makes the group's row current; answers
    // whether the selection changed.
    bool markGroupMembers(int key, bool toggle);
    // Moves a row mark (current, tracked, hover) to a row, repainting the row it leaves and the one it reaches.
    void moveMark(int& mark, int index);
    // Moves the current row's mark, the selection untouched.
    void markCurrent(int index);
    void dropWholeSelection();
    // With the notice held back, for the list's own bookkeeping.
    bool suppressSelectionNotice = false;
    void notify();
    virtual void onGlyphsChanged(bool /*on*/) {}

    DynPtrArray<ReportRow> rows{false};        // display order, not owning
    DynPtrArray<ReportRow> allRows{true};      // owning
    DynPtrArray<ReportGroupRow> groups{true};  // owning
    CursorList<int> selection;                 // display indexes in the order selected
    int current = -1;
    int tracked = -1;
    bool tracking = false;
    bool multiSelect = false;
    bool collapsible = false;
    int sortColumn = 0;
    bool sortDescending = false;
    int sortStateValue = 0;
    int contentWidthValue = 0;
    String typeAheadBuffer;
    Timer* typeAheadTimer = nullptr; // owned

private:
    std::pair<int, int> rowRange(int a, int b) const;
    static int onTypeAheadTimer(void* self);
    static int rowBefore(const ReportRow* a, const ReportRow* b);
    int findTypeAhead(int start, bool afterStart);
    void setGroupRowsVisible(int key, bool on);
    void shiftSelection(int from, int delta);
    bool keyHasMembers(int key, const ReportRow* except);
    void deleteRowObject(ReportRow* row);
    unsigned nextSerial = 0;
};
